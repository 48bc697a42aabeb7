#pragma once
// Writing a file the user chose: all or nothing, under the rule of every file the program writes
// (station/output_file.h). The data goes to a new file beside the chosen one, which takes the
// chosen name only once everything is written; a failure (no permission, a full disk) or a cancel
// leaves any earlier file of that name as it was and no partly written one; a file the window
// reads, a device or a link itself is never replaced.

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QIODevice;

namespace ui {

// Opens the temporary file, has `write` fill it and puts it in place. Throws model::UserError
// with a text naming the file and the cause when the file cannot be written, or when something
// other than a regular file (a device, a named pipe) has the name, or one of `inputs` (the files
// the window reads, the system's bytes); whatever `write` throws for another reason passes
// through, and nothing is saved.
void SaveFile(const QString& path, const std::function<void(QIODevice& file)>& write,
              const std::vector<std::string>& inputs = {});

// Writes all `size` bytes to `file`. A write may take only part of them without an error (the
// disk filled up on the way); the next one then fails and tells why. Throws model::UserError
// with the file's error text.
void WriteAll(QIODevice& file, const char* data, qint64 size);

} // namespace ui
