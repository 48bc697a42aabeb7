// Every file the program writes: the checks of the target and the write beside it (see the
// header for the rule).
#include "output_file.h"

#include "message_text.h"
#include "regular_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace station {

namespace {

// Links followed before a chain counts as a loop (the kernel's own limit).
constexpr int kMaxLinks = 40;

[[noreturn]] void Refuse(const std::string& path, const model::Message& reason) {
    throw StationError(model::Message(
        "OutputFile", QT_TRANSLATE_NOOP("OutputFile", "Файл \"%1\" не записывается: %2"),
        PathArg(path), reason));
}

std::string Directory(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Why a file could not be made or written (an errno value).
model::Message WriteReason(int error, const std::string& directory) {
    switch (error) {
    case EACCES:
    case EPERM:
        return {"OutputFile", QT_TRANSLATE_NOOP("OutputFile", "нет прав на запись в папку \"%1\""),
                PathArg(directory)};
    case EROFS:
        return {"OutputFile", QT_TRANSLATE_NOOP("OutputFile", "папка \"%1\" только для чтения"),
                PathArg(directory)};
    case ENOENT:
        return {"OutputFile", QT_TRANSLATE_NOOP("OutputFile", "папки \"%1\" нет"),
                PathArg(directory)};
    case ENOSPC:
        return {"OutputFile", QT_TRANSLATE_NOOP("OutputFile", "на диске нет места")};
    default:
        return FileErrorReason(error);
    }
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The permissions a new file gets, as a file made by `>` would: 0666 less the umask. The umask is
// read from /proc where it is told there, since setting it to read it is not safe on threads.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputPlace CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs,
                            bool standardOutputAllowed) {
    OutputPlace place;
    place.given = path;
    struct stat standard {};
    const bool haveStandard = ::fstat(STDOUT_FILENO, &standard) == 0;
    if (path == "-") {
        if (!standardOutputAllowed)
            Refuse(path, {"OutputFile",
                          QT_TRANSLATE_NOOP("OutputFile", "сюда нужно имя файла, а не \"-\"")});
        place.standardOutput = true;
        return place;
    }
    if (path.empty()) Refuse(path, FileErrorReason(ENOENT));

    // Through the links, one at a time: the last one may point at a file not made yet.
    std::string target = path;
    struct stat status {};
    for (int links = 0;; ++links) {
        if (::lstat(target.c_str(), &status) != 0) {
            if (errno != ENOENT) Refuse(path, FileErrorReason(errno));
            status = {};
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            place.exists = true;
            break;
        }
        if (links == kMaxLinks)
            Refuse(path,
                   {"OutputFile",
                    QT_TRANSLATE_NOOP("OutputFile", "символические ссылки замкнуты в кольцо")});
        std::string next(PATH_MAX, '\0');
        const ssize_t size = ::readlink(target.c_str(), next.data(), next.size());
        if (size < 0) Refuse(path, FileErrorReason(errno));
        next.resize(static_cast<std::size_t>(size));
        target = next.front() == '/' ? next : Directory(target) + "/" + next;
    }
    place.target = target;

    // Standard output is written as it stands, whatever it is (a terminal, a pipe, a file the
    // shell opened).
    struct stat followed {};
    if (haveStandard && ::stat(path.c_str(), &followed) == 0 && SameFile(followed, standard)) {
        if (!standardOutputAllowed)
            Refuse(path, {"OutputFile",
                          QT_TRANSLATE_NOOP("OutputFile", "это стандартный вывод, а не файл")});
        place.standardOutput = true;
        return place;
    }
    if (!place.exists) return place;
    if (S_ISDIR(status.st_mode)) Refuse(path, FileErrorReason(EISDIR));
    if (!S_ISREG(status.st_mode)) Refuse(path, FileErrorReason(kNotRegularFile));
    for (const std::string& input : inputs) {
        struct stat read {};
        if (::stat(input.c_str(), &read) == 0 && SameFile(read, status))
            Refuse(path, {"OutputFile",
                          QT_TRANSLATE_NOOP("OutputFile",
                                            "это файл, который читает эта же команда (\"%1\"); "
                                            "результату нужен свой файл"),
                          PathArg(input)});
    }
    // A file the user may not write is not replaced, though the folder would let it be.
    if (::access(target.c_str(), W_OK) != 0)
        Refuse(path, {"OutputFile", QT_TRANSLATE_NOOP("OutputFile", "нет прав на запись")});
    place.mode = status.st_mode & 07777;
    return place;
}

OutputFile::OutputFile(OutputPlace place) : place_(std::move(place)) {
    if (place_.standardOutput) {
        descriptor_ = STDOUT_FILENO;
        return;
    }
    // mkstemp opens with O_CREAT | O_EXCL: a name that is there, a link among them, is never
    // opened, and another is drawn.
    std::string pattern = place_.target + ".XXXXXX";
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) Refuse(place_.given, WriteReason(errno, Directory(place_.target)));
    temporary_ = pattern;
    ::fcntl(descriptor_, F_SETFD, FD_CLOEXEC);
    ::fchmod(descriptor_, place_.exists ? place_.mode : NewFileMode());
}

OutputFile::~OutputFile() {
    if (descriptor_ >= 0 && descriptor_ != STDOUT_FILENO) ::close(descriptor_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::Write(std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor_, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail(written < 0 ? errno : EIO);
        done += static_cast<std::size_t>(written);
    }
}

void OutputFile::Commit() {
    if (place_.standardOutput) return;
    if (::fsync(descriptor_) != 0) Fail(errno);
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) Fail(errno);
    // What stands at the target now must still be what was checked: nothing but a regular file
    // (or nothing) is replaced.
    struct stat status {};
    if (::lstat(place_.target.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        Refuse(place_.given, FileErrorReason(S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile));
    if (std::rename(temporary_.c_str(), place_.target.c_str()) != 0) Fail(errno);
    temporary_.clear();
}

void OutputFile::Fail(int error) {
    Refuse(place_.given, WriteReason(error, Directory(place_.target)));
}

void WriteOutputFile(const std::string& path, std::string_view text,
                     const std::vector<std::string>& inputs) {
    OutputFile file(CheckOutputPath(path, inputs));
    file.Write(text);
    file.Commit();
}

} // namespace station
