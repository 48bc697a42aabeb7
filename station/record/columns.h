#pragma once
// The record's time and temperature columns found by their names in the header, or by their
// numbers from 1.

#include "record_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

struct Columns {
    std::vector<int> time; // in the order of time_column
    int temperature = -1;
    std::optional<std::string> notFound; // the first name of a column that is not there
    std::optional<std::string> doubled;  // a name the header holds twice
};

// `header` is the first row when settings.header is true; without a header (or when a name is
// not in it) a name that is a whole number from 1 is the column of that number. A name matches
// a header name as it is or without the blanks around it.
Columns FindColumns(const std::vector<std::string_view>& header, const RecordSettings& settings,
                    std::size_t columnCount);

} // namespace station
