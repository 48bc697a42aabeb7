// The choice of a station file.
#include "station_file_choice.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <utility>

namespace ui {

namespace {
// Picks a station file through a replaceable hook; while the hook is empty, Qt's own file dialog
// asks instead.
StationFileChoice& Choice() {
    static StationFileChoice choice;
    return choice;
}
} // namespace

QString ChooseStationFile(QWidget* parent) {
    if (Choice()) return Choice()(parent);
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("StationFileChoice", "Открыть станцию"), QString(),
        QCoreApplication::translate("StationFileChoice", "Файлы станций (*.json)"));
}

StationFileChoice SetStationFileChoice(StationFileChoice choice) {
    // The previous hook moves out to the caller, who can pass it back to restore it.
    return std::exchange(Choice(), std::move(choice));
}

} // namespace ui
