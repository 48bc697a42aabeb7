// The record's time and temperature columns found in the header by name or by number.
#include "columns.h"

#include "field_text.h"

#include <charconv>

namespace station {

namespace {

// The first pass compares names exactly, the second without blanks, so " T " is taken only when no
// "T" exists. With the name twice in one pass, `doubled` records it and the last index is
// returned.
int ByName(const std::vector<std::string_view>& header, const std::string& name,
           std::optional<std::string>& doubled) {
    int found = -1;
    for (int pass = 0; pass < 2 && found < 0; ++pass)
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string_view given = pass == 0 ? header[i] : Trimmed(header[i]);
            if (given != name) continue;
            if (found >= 0 && !doubled) doubled = name;
            found = static_cast<int>(i);
        }
    return found;
}

// The whole text must be a number from 1 to `columnCount`: "3" gives index 2, while "0", "3a" and
// "4" of three columns give -1.
int ByNumber(const std::string& name, std::size_t columnCount) {
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (ec != std::errc() || end != name.data() + name.size() || number < 1 ||
        static_cast<std::size_t>(number) > columnCount)
        return -1;
    return number - 1;
}

} // namespace

Columns FindColumns(const std::vector<std::string_view>& header, const RecordSettings& settings,
                    std::size_t columnCount) {
    Columns columns;
    // The header is searched before the number is tried, so a column headed "2" wins over the
    // second column. A failed search leaves -1 in its place, which keeps `time` aligned with
    // time_column.
    const auto find = [&](const std::string& name) {
        int index = settings.header ? ByName(header, name, columns.doubled) : -1;
        if (index < 0) index = ByNumber(name, columnCount);
        if (index < 0 && !columns.notFound) columns.notFound = name;
        return index;
    };
    for (const std::string& name : settings.time_column)
        columns.time.push_back(find(name));
    columns.temperature = find(settings.temperature_column);
    return columns;
}

} // namespace station
