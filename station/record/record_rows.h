#pragma once
// The rows of a record: its bytes read in pieces, turned into UTF-8, cut into lines (quotes
// respected), the skipped and comment lines dropped, and each row split into its fields.

#include "record_error.h"
#include "record_options.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

// The longest field the record may hold, in bytes; a longer one is an error, so that a file that
// is not a record cannot fill the memory.
inline constexpr std::size_t kMaxFieldBytes = 4096;

// Receives the rows of a record, the header first when there is one. Returning false stops the
// reading.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual bool Row(const std::vector<std::string_view>& fields, long long line) = 0;
};

// Reads the record at `path` with `settings` and hands every row (blank lines, skip_lines and
// comment lines left out) to `sink`. `progress`, when given, gets the fraction of the file read
// and may throw to cancel. Throws RecordError naming the file and the line.
void ReadRows(const std::string& path, const RecordSettings& settings, RowSink& sink,
              const std::function<void(double)>& progress = nullptr);

} // namespace station
