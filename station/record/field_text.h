#pragma once
// A field of the record as its reader sees it.

#include <string>
#include <string_view>
#include <vector>

namespace station {

// The field without the blanks and tabs around it.
inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The field of `columns`' one column, or the trimmed fields of several joined with one blank
// (a date and a time in columns of their own) in `joined`, which the result then views.
inline std::string_view JoinedColumns(const std::vector<std::string_view>& fields,
                                      const std::vector<int>& columns, std::string& joined) {
    if (columns.size() == 1) return fields[static_cast<std::size_t>(columns.front())];
    joined.clear();
    for (const int column : columns) {
        if (!joined.empty()) joined += ' ';
        joined += Trimmed(fields[static_cast<std::size_t>(column)]);
    }
    return joined;
}

} // namespace station
