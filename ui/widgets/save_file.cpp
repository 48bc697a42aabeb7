// Writing a file the user chose, under the rule of every file the program writes.
#include "save_file.h"

#include "float_error.h"
#include "output_file.h"
#include "picture_file.h"
#include "user_language.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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

// The reason within a refusal of the file (its message names the file; the dialog's does too).
QString Reason(const station::StationError& error) {
    const model::Message* message = error.Format();
    if (message && !message->nested.empty())
        return QString::fromStdString(messages::UserText(message->nested.back()));
    return QString::fromStdString(messages::UserText(error));
}

} // namespace

void SaveFile(const QString& path, const std::function<void(QIODevice& file)>& write,
              const std::vector<std::string>& inputs) {
    // A device, a named pipe or a socket under the chosen name is never replaced (a named pipe
    // opened for writing would wait for a reader).
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile() && !existing.isSymLink())
        Fail(path, QCoreApplication::translate("SaveFile", "Это не обычный файл."));
    const std::string bytes = QFile::encodeName(path).toStdString();
    try {
        station::OutputFile file(station::CheckOutputPath(bytes, inputs));
        // The file is filled in memory first: what goes wrong on the way leaves no file at all.
        QByteArray data;
        {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            write(buffer);
        }
        file.Write(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
        file.Commit();
    } catch (const station::StationError& error) {
        Fail(path, Reason(error));
    }
}

void WriteAll(QIODevice& file, const char* data, qint64 size) {
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(data + done, size - done);
        if (written <= 0) throw model::UserError(file.errorString().toStdString());
        done += written;
    }
}

} // namespace ui
