// Writing a file the user chose.
#include "save_file.h"

#include "float_error.h"
#include "picture_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ui {
namespace {

[[noreturn]] void Fail(const QString& path, const QString& cause) {
    const QString shownPath =
        QString::fromStdString(PathForMessage(QFile::encodeName(path).toStdString()));
    throw model::UserError(
        QCoreApplication::translate("SaveFile", "Не удалось сохранить файл \"%1\". %2")
            .arg(shownPath, cause)
            .toStdString());
}

} // namespace

void SaveFile(const QString& path, const std::function<void(QIODevice& file)>& write) {
    // A device, a named pipe or a socket under the chosen name would be replaced by the new
    // file where the folder lets us (a named pipe opened for writing would wait for a reader).
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        Fail(path, QCoreApplication::translate("SaveFile", "Это не обычный файл."));
    QSaveFile file(path);
    // Unbuffered: a write that fails is told at once, by the call that made it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(path, file.errorString());
    try {
        write(file);
    } catch (...) {
        // A failed write is told as the file's failure, whoever noticed it first.
        if (file.error() != QFileDevice::NoError) Fail(path, file.errorString());
        throw;
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) Fail(path, file.errorString());
}

void WriteAll(QIODevice& file, const char* data, qint64 size) {
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(data + done, size - done);
        if (written <= 0) throw model::UserError(file.errorString().toStdString());
        done += written;
    }
}

} // namespace ui
