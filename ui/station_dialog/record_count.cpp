// The part of the dialog "Новая станция" below the settings: the whole record counted and its
// clock and the signs of the place checked as the opened station would, with the warnings.

#include "station_dialog.h"

#include "error_dialog.h"
#include "message_text.h"
#include "record_reading.h"
#include "station_dialog_parts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace ui {

// Runs one check at a time. A call during a run only sets countAgain_, and the end of that run
// starts one more with the settings of that moment, however many calls came in between.
void StationDialog::Count() {
    if (counting_) {
        countAgain_ = true;
        return;
    }
    counting_ = true;
    countAgain_ = false;
    lblCounts->setText(tr("Идёт подсчёт строк…"));
    lblWarnings->setText(tr("Идёт проверка часов и знаков координат…"));
    const station::StationFile file = Station(false);
    const bool placeKnown = PlaceKnown();
    // Reread() raises generation_, so the number taken here tells ShowCount() whether the settings
    // have changed since the check began.
    const int generation = generation_;
    // Shared by the worker, which fills it, and the handler, which reads it once the work is over.
    auto check = std::make_shared<RecordCheck>();
    RunOffThread(
        [file, placeKnown, check, stop = stop_] { *check = CheckRecord(file, placeKnown, *stop); },
        [this, check, generation](std::exception_ptr failure) {
            // Cleared before the result is handled, since the Count() at the end would otherwise
            // only ask for another run and start none.
            counting_ = false;
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    lblCounts->clear();
                    lblWarnings->clear();
                    lblProblem->setText(ErrorText(error));
                } catch (...) {
                    lblProblem->setText(UnknownErrorText());
                }
            } else {
                ShowCount(*check, generation);
            }
            if (countAgain_) Count();
        });
}

// Refills the station list from the whole record and selects the id held in options_, not the one
// the list showed. The signals are blocked so that the refill is not taken for the user's choice.
void StationDialog::ShowStations(const std::vector<std::string>& stations) {
    const QString chosen =
        options_.station_id ? QString::fromStdString(*options_.station_id) : QString();
    const QSignalBlocker blocker(cbStationId);
    cbStationId->clear();
    for (const std::string& id : stations)
        cbStationId->addItem(QString::fromStdString(id));
    // An id missing from the new list gives -1 from findText(), which leaves nothing selected;
    // SettingChanged() ignores such an index.
    cbStationId->setCurrentIndex(chosen.isEmpty() ? -1 : cbStationId->findText(chosen));
    stationRow_->setRowVisible(cbStationId, stations.size() > 1);
}

void StationDialog::ShowCount(const RecordCheck& check, int generation) {
    // A result is dropped if it is out of date or about to be replaced: a check begun at
    // generation 4 shows nothing once Reread() has made it 5.
    if (generation != generation_ || countAgain_) return;
    ShowStations(check.stations);
    QString counts = tr("Строк прочитано: %L1, пропущено: %L2, повторов: %L3")
                         .arg(check.rows)
                         .arg(check.skipped)
                         .arg(check.duplicates);
    if (check.flagged > 0 || check.suspect > 0)
        counts += tr("; отмечено архивом как ошибочные (не взяты): %L1, как сомнительные: %L2")
                      .arg(check.flagged)
                      .arg(check.suspect);
    if (!check.clock.empty())
        counts +=
            u'\n' + (check.detected ? tr("Часы записи: %1 (источник распознан по началу файла)")
                                    : tr("Часы записи: %1"))
                        .arg(QString::fromStdString(check.clock));
    lblCounts->setText(counts);
    // Takes the place of what ShowHead() wrote from the first rows, as this result covers the
    // whole record.
    lblProblem->setText(check.problem
                            ? tr("Первая ошибка: %1").arg(ProblemText(check.problem->message))
                            : tr("Ошибок нет"));
    // The order matters: an empty list of warnings means plausible values only when there was no
    // problem and the place was really checked.
    if (check.problem) {
        lblWarnings->clear();
    } else if (!check.placeChecked) {
        lblWarnings->setText(tr("Часы записи и знаки координат проверяются, когда заданы широта, "
                                "долгота и поясное время"));
    } else if (check.warnings.empty()) {
        lblWarnings->setText(tr("Предупреждений нет: часы записи и знаки координат правдоподобны"));
    } else {
        QStringList texts;
        for (const model::Message& warning : check.warnings)
            texts << WithFullStop(MessageText(warning));
        lblWarnings->setText(tr("Стоит проверить до сохранения:") + u'\n' + texts.join(u'\n'));
    }
    emit Counted();
}

} // namespace ui
