// An --output file, written under a temporary name beside it and renamed into place when it is
// whole, so that an interrupted or failed run leaves no half-written table.
#include "table_file.h"

#include "escape.h"
#include "float_error.h"
#include "message_text.h"
#include "output.h"
#include "progress_line.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

// The file a path names, through any symbolic links (the last one may point at nothing yet), so
// that the table replaces the link's target and the link stays.
std::string Target(const std::string& path) {
    std::error_code ec;
    std::filesystem::path target = path;
    for (int links = 0; links < 40 && std::filesystem::is_symlink(target, ec); ++links) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

} // namespace

TableFile::TableFile(const std::string& given) : path_(Target(given)) {
    const std::string& path = path_;
    std::string pattern = path + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        throw model::UserError(model::Message(
            "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "Файл \"%1\": не создаётся: %2"),
            model::EscapeForMessage(path), station::FileErrorReason(errno)));
    file_ = ::fdopen(descriptor, "w");
    temporary_ = pattern;
    // A second Ctrl+C, which ends the program at once, removes the temporary file too.
    RemoveOnKill(temporary_);
}

TableFile::~TableFile() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    RemoveOnKill({});
}

void TableFile::Line(const std::string& text) {
    if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) < 0) Fail();
}

void TableFile::Write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail();
}

void TableFile::Commit() {
    // The table is readable by others as a file made by `>` would be.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(::fileno(file_), 0666 & ~mask);
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) Fail();
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail();
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) Fail();
    temporary_.clear();
}

void TableFile::Fail() {
    throw OutputError("cannot write " + model::EscapeForMessage(path_) + ": " +
                      std::strerror(errno));
}

} // namespace cli
