#pragma once
// An --output table, written under the rule of every file the program writes (output_file.h): to
// standard output for "-", else under a new name beside the file and renamed into place when it
// is whole, so that an interrupted or failed run leaves no half-written table and never costs an
// input, a device or a link.

#include "output.h"
#include "output_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class TableFile {
public:
    // Checks `path` against the run's `inputs` and creates the temporary file; throws a
    // station::StationError naming `path` when it cannot. Standard output goes through `out`.
    TableFile(const std::string& path, const std::vector<std::string>& inputs, Output& out);
    // Without Commit() the temporary file is removed and `path` left as it was.
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Whether the table goes to standard output.
    bool Standard() const { return !file_; }
    // A line without its line end. Throws OutputError.
    void Line(const std::string& text);
    // Text that ends its lines itself. Throws OutputError.
    void Write(std::string_view text);
    // The file whole on the disk, renamed into place. Throws OutputError.
    void Commit();

private:
    void Send(std::string_view text);
    Output& out_;
    std::optional<station::OutputFile> file_;
    std::string buffer_;
};

} // namespace cli
