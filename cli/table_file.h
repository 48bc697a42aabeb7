#pragma once
// An --output file, written under a temporary name beside it and renamed into place when it is
// whole, so that an interrupted or failed run leaves no half-written table.

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

class TableFile {
public:
    // Creates the temporary file; throws a model::UserError naming `path` when it cannot.
    explicit TableFile(const std::string& path);
    // Without Commit() the temporary file is removed and `path` left as it was.
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // A line without its line end. Throws OutputError.
    void Line(const std::string& text);
    // Text that ends its lines itself. Throws OutputError.
    void Write(std::string_view text);
    // The file whole on the disk, renamed into place. Throws OutputError.
    void Commit();

private:
    [[noreturn]] void Fail();
    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

} // namespace cli
