#pragma once
// Writing a file the user chose: all or nothing. The data goes to a temporary file beside the
// chosen one, which takes the chosen name only once everything is written; a failure (no
// permission, a full disk) or a cancel leaves any earlier file of that name as it was and no
// partly written one.

#include <QString>

#include <functional>

class QIODevice;

namespace ui {

// Opens the temporary file, has `write` fill it and puts it in place. Throws model::UserError
// with a text naming the file and the cause when the file cannot be written, or when something
// other than a regular file (a device, a named pipe) has the name; whatever `write` throws for
// another reason passes through, and nothing is saved.
void SaveFile(const QString& path, const std::function<void(QIODevice& file)>& write);

// Writes all `size` bytes to `file`. A write may take only part of them without an error (the
// disk filled up on the way); the next one then fails and tells why. Throws model::UserError
// with the file's error text.
void WriteAll(QIODevice& file, const char* data, qint64 size);

} // namespace ui
