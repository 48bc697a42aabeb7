#pragma once
// Every file the program writes, under one rule that never costs the user what they named: a
// path that is an input of the same run, a device, a named pipe, a socket or a folder is refused;
// the new file is made beside the old one under a fresh name of its own and takes the name only
// when it is whole; a symbolic link is written through (its final target replaced, the link
// kept).

#include "station_error.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace station {

// Where a file named by the user is to be written.
struct OutputPlace {
    std::string given;           // the path as the user gave it
    std::string target;          // the file that is replaced: `given` through its symbolic links
    bool standardOutput = false; // "-", or a path to the file standard output already is
    bool exists = false;         // `target` is there (a regular file)
    mode_t mode = 0;             // its permissions, which the new file keeps
};

// Checks `path` under the rule. `inputs` are the files the same run reads (compared by the
// file's identity, through links; an input that cannot be looked at is left out). Standard
// output ("-" or a path to the file it already is) is accepted only where `standardOutputAllowed`.
// Throws StationError naming the path and why it is refused.
OutputPlace CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs,
                            bool standardOutputAllowed = false);

// A file being written under the rule. Created by an exclusive open under a new name beside the
// target (never a name the user may have, never through a link), removed again unless Commit().
class OutputFile {
public:
    // Throws StationError naming the path when the file cannot be made there.
    explicit OutputFile(OutputPlace place);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of `text`. Throws StationError naming the path and the cause.
    void Write(std::string_view text);
    // The file whole on the disk and renamed over the target. Throws StationError.
    void Commit();

    const OutputPlace& Place() const { return place_; }
    // The temporary file's path (empty for standard output or after Commit()).
    const std::string& TemporaryPath() const { return temporary_; }

private:
    [[noreturn]] void Fail(int error);
    OutputPlace place_;
    std::string temporary_;
    int descriptor_ = -1;
};

// `text` written whole to `path` under the rule (standard output refused).
void WriteOutputFile(const std::string& path, std::string_view text,
                     const std::vector<std::string>& inputs = {});

} // namespace station
