// Standard output of diurnal-temp-cli, written so that a failed write is never lost.
#include "output.h"

#include "progress_line.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {

namespace {

// Enough for a few hundred days' lines per write.
constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

Output::Output() : terminal_(isatty(STDOUT_FILENO) == 1) {}

void Output::Write(std::string_view text) {
    buffer_ += text;
    if (terminal_ || buffer_.size() >= kBufferSize) Flush();
}

void Output::Line(std::string_view text) {
    buffer_ += text;
    buffer_ += '\n';
    if (terminal_ || buffer_.size() >= kBufferSize) Flush();
}

void Output::Flush() {
    if (buffer_.empty()) return;
    if (terminal_) ClearProgressLine(); // it may be the same terminal
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t written =
            ::write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int cause = written < 0 ? errno : EIO;
            // What could not be written is dropped: a second Flush does not try it again.
            buffer_.clear();
            throw OutputError(std::string("cannot write to standard output: ") +
                              std::strerror(cause));
        }
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

} // namespace cli
