// Opening a background picture's file before anything decodes it.
#include "picture_file.h"

#include "escape.h"
#include "float_error.h"

#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

std::string FullPath(const std::string& path) {
    std::error_code ec;
    if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

[[noreturn]] void Throw(const QString& text) { throw model::UserError(text.toStdString()); }

QString PathText(const std::string& path) { return QString::fromStdString(PathForMessage(path)); }

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
    Throw(QCoreApplication::translate("JpegLoader", "Cannot open file \"%1\". %2")
              .arg(PathText(path), QString::fromStdString(std::strerror(error))));
}

[[noreturn]] void Refuse(int fd, const QString& text) {
    ::close(fd);
    Throw(text);
}

} // namespace

std::string PathForMessage(const std::string& path) {
    return model::EscapeForMessage(FullPath(path));
}

std::FILE* OpenPictureFile(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowCannotOpen(path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowCannotOpen(path, error);
    }
    // A directory opens for reading on Linux and would then look like an empty JPEG file.
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        ThrowCannotOpen(path, EISDIR);
    }
    if (!S_ISREG(info.st_mode))
        Refuse(fd, QCoreApplication::translate(
                       "JpegLoader", "Рисунок \"%1\" не прочитан: это не обычный файл.")
                       .arg(PathText(path)));
    if (info.st_size > kMaxPictureFileBytes)
        Refuse(fd, QCoreApplication::translate("JpegLoader",
                                               "Рисунок \"%1\" не прочитан: файл больше %2 МБ.")
                       .arg(PathText(path), QString::number(kMaxPictureFileBytes / (1024 * 1024))));
    // Reads of a regular file never block; the flag is dropped all the same, so that the stream
    // reads as any other.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        ThrowCannotOpen(path, error);
    }
    return file;
}

} // namespace ui
