#include "file_kind.h"

#include <QFile>
#include <QFileInfo>

namespace ui {

bool IsStationFile(const QString& path) {
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) return true;
    // A named pipe would block the open until a writer comes; only a regular file is looked into.
    if (!info.isFile()) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    // A record's first line never begins with "{"; a few hundred bytes pass any blank lines.
    QByteArray head = file.read(512);
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    head = head.trimmed();
    return head.startsWith('{');
}

} // namespace ui
