/*
 * Has the caller's function fill a QSaveFile and turns the file's own failures into one message
 * for the user. Only commit() gives the data the chosen name; leaving by an exception destroys the
 * file uncommitted.
 */
#include "save_file.h"

#include "float_error.h"
#include "picture_file.h"

#include <QCoreApplication>
#include <QFile>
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
    try {
        write(file);
    } catch (...) {
        // A failed write is told as the file's failure, whoever noticed it first.
        if (file.error() != QFileDevice::NoError) Fail(path, file.errorString());
        throw;
    }
    // A writer may return without noticing a failed write, so the error is looked at first, and
    // commit() is then not reached.
    if (file.error() != QFileDevice::NoError || !file.commit()) Fail(path, file.errorString());
}

} // namespace ui
