// The end of the dialog "Новая станция": where the station file goes, and "Сохранить станцию",
// which loads the station from a trial copy before it writes the file and shows the station.

#include "station_dialog.h"

#include "float_error.h"
#include "long_work.h"
#include "save_file.h"
#include "save_file_dialog.h"
#include "station_load.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace ui {

void StationDialog::btnChooseFileClick() {
    const QString chosen = AskSaveFileName(this, tr("Сохранить станцию"), edStationFile->text(),
                                           tr("Файлы станций (*.json)"));
    if (!chosen.isEmpty()) edStationFile->setText(QDir::toNativeSeparators(chosen));
}

void StationDialog::btnSaveClick() {
    // The columns and settings shown must be those the station is saved with.
    if (Previewing()) return;
    const station::StationFile file = Station(true);
    QString target = QDir::fromNativeSeparators(edStationFile->text().trimmed());
    // A file of that name is replaced only when the user says so in the save dialog, which asks.
    if (target.isEmpty() || QFileInfo::exists(target)) {
        target =
            AskSaveFileName(this, tr("Сохранить станцию"), target, tr("Файлы станций (*.json)"));
        if (target.isEmpty()) return;
        edStationFile->setText(QDir::toNativeSeparators(target));
    }
    target = QFileInfo(target).absoluteFilePath();
    const std::string targetBytes = QFile::encodeName(target).toStdString();

    // The station is loaded before anything is written, from a copy in a folder of its own, so
    // that a station that cannot be used leaves no file behind and the dialog open to mend it.
    std::shared_ptr<LoadedStation> loaded;
    {
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw model::UserError(tr("Не удалось создать временную папку: %1")
                                       .arg(scratch.errorString())
                                       .toStdString());
        // The copy has the file's own name, which a message about it shows.
        const QString trial = scratch.filePath(QFileInfo(target).fileName());
        const std::string trialBytes = QFile::encodeName(trial).toStdString();
        const std::string trialText = station::StationFileText(file, trialBytes);
        SaveFile(trial, [&](QIODevice& out) {
            WriteAll(out, trialText.data(), static_cast<qint64>(trialText.size()));
        });
        const LongWork work(this, tr("Загрузка станции"));
        loaded = std::make_shared<LoadedStation>(LoadStationWork(trialBytes));
    }
    loaded->station.file.path = targetBytes;

    const std::string text = station::StationFileText(file, targetBytes);
    // The station file replaces no record it names (an earlier station file it does replace).
    station::StationFile records = file;
    records.path.clear();
    SaveFile(
        target,
        [&](QIODevice& out) { WriteAll(out, text.data(), static_cast<qint64>(text.size())); },
        station::StationInputs(records));
    show_(std::move(loaded));
    accept();
}

} // namespace ui
