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
// with a text naming the file and the cause when the file cannot be written; whatever `write`
// throws for another reason passes through, and nothing is saved.
void SaveFile(const QString& path, const std::function<void(QIODevice& file)>& write);

} // namespace ui
