#include "recent_stations.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace ui {

namespace {

constexpr auto kKey = "recentStations";

// One file per user in the system's place for settings.
QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("diurnal-temp"),
                     QStringLiteral("diurnal-temp"));
}

} // namespace

QStringList RecentStations() {
    const QVariant saved = Settings().value(kKey);
    if (!saved.canConvert<QStringList>()) return {};
    QStringList paths = saved.toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kRecentStationCount);
}

void AddRecentStation(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString name = QFileInfo(QFile::decodeName(bytes)).absoluteFilePath();
    if (name.isEmpty() || QFile::encodeName(QFile::decodeName(bytes)) != bytes) return;
    QStringList paths = RecentStations();
    paths.removeAll(name);
    paths.prepend(name);
    Settings().setValue(kKey, paths.mid(0, kRecentStationCount));
}

void FillRecentStationsMenu(QMenu& menu, const std::function<void(const std::string&)>& open) {
    menu.clear();
    const QStringList paths = RecentStations();
    if (paths.isEmpty()) {
        menu.addAction(QCoreApplication::translate("RecentStations", "Нет недавних станций"))
            ->setEnabled(false);
        return;
    }
    for (const QString& path : paths) {
        // "&" would make the next letter a shortcut rather than show itself.
        QAction* action = menu.addAction(QString(path).replace(u'&', QStringLiteral("&&")));
        const std::string bytes = QFile::encodeName(path).toStdString();
        QObject::connect(action, &QAction::triggered, &menu, [open, bytes] { open(bytes); });
    }
}

} // namespace ui
