// The station files opened last, most recent first, kept in the user's settings so that they are
// there at the next start.
#include "recent_stations.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <memory>

namespace ui {

namespace {

constexpr auto kKey = "recentStations";
// The settings hold eight paths: a file far larger than they can make is not the program's and
// is neither read (the settings library would read it whole) nor written over.
constexpr qint64 kMaxSettingsBytes = 256 * 1024;

// One file per user in the system's place for settings, or none when that file is too large.
std::unique_ptr<QSettings> Settings() {
    auto settings =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    QStringLiteral("diurnal-temp"), QStringLiteral("diurnal-temp"));
    // The settings object reads its file at the first value asked for, not when it is made.
    const QFileInfo file(settings->fileName());
    if (file.exists() && (!file.isFile() || file.size() > kMaxSettingsBytes)) settings.reset();
    return settings;
}

} // namespace

QStringList RecentStations() {
    const std::unique_ptr<QSettings> settings = Settings();
    if (!settings) return {};
    const QVariant saved = settings->value(kKey);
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
    const std::unique_ptr<QSettings> settings = Settings();
    if (!settings) return;
    QStringList paths = RecentStations();
    paths.removeAll(name);
    paths.prepend(name);
    settings->setValue(kKey, paths.mid(0, kRecentStationCount));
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
