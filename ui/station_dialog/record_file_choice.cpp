#include "record_file_choice.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <utility>

namespace ui {

namespace {
RecordFileChoice& Choice() {
    static RecordFileChoice choice;
    return choice;
}
} // namespace

QString ChooseRecordFile(QWidget* parent) {
    if (Choice()) return Choice()(parent);
    // Archives name their files in many ways (.csv, .psv, .txt, none at all): every file is
    // offered, the usual ones first.
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("RecordFileChoice", "Запись наблюдений"), QString(),
        QCoreApplication::translate("RecordFileChoice",
                                    "Записи наблюдений (*.csv *.psv *.txt);;Все файлы (*)"));
}

RecordFileChoice SetRecordFileChoice(RecordFileChoice choice) {
    return std::exchange(Choice(), std::move(choice));
}

} // namespace ui
