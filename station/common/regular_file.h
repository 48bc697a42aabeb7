#pragma once
// Opening a user's file for reading without ever waiting on it: a FIFO, a device or a socket
// named as a station file or a record would block open() or read() for ever.

#include <cstdio>
#include <memory>
#include <string>

namespace station {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// An errno-like code of our own: the path is there but is no regular file.
inline constexpr int kNotRegularFile = -1;

// The file at `path` open for reading, or null with `error` set (an errno value, EISDIR for a
// directory, kNotRegularFile for a FIFO, device or socket). Opens without blocking and checks
// what was opened, so that nothing can change between the check and the open.
FilePtr OpenRegularFile(const std::string& path, int& error);

} // namespace station
