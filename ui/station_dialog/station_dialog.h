#pragma once
// The dialog "Новая станция": a station made from a record as the user downloaded it, without
// writing JSON. It shows the record's first rows as the reader splits them, with the time and
// temperature columns marked; the source recognised from the file's head; how the record is
// read (separator, encoding, decimal mark, time columns and format, clock, unit); the station's
// name and place, taken from the file where it holds them; and a live count of a whole reading.
// "Сохранить станцию" writes the station file and hands the loaded station to the window.
//
// Every change of a setting reads the record's head again at once; the count of the whole record
// runs on a thread of its own, so that a long record never holds up the dialog.

#include "station_file.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace station {
struct RecordHead;
struct RecordPreview;
struct RecordSummary;
} // namespace station

namespace ui {

struct LoadedStation;

class StationDialog : public QDialog {
    Q_OBJECT
public:
    // What the window does with the station once it is saved and loaded: shows it. An error it
    // throws is shown and the dialog stays open.
    using ShowStation = std::function<void(std::shared_ptr<const LoadedStation>)>;

    // A dialog for the record at `recordPath`; its settings start from the source recognised.
    StationDialog(const QString& recordPath, ShowStation show, QWidget* parent);
    ~StationDialog() override;

    // The controls, for the window's tests as much as for the layout.
    QLabel* lblRecord;
    QTableWidget* tblPreview;
    QComboBox* cbFormat;
    QLabel* lblSource;
    QComboBox* cbDelimiter;
    QComboBox* cbEncoding;
    QComboBox* cbDecimal;
    QListWidget* lstTimeColumns;
    QComboBox* cbTemperatureColumn;
    QComboBox* cbTimeFormat;
    QComboBox* cbTimeZone;
    QLineEdit* edUtcOffset;
    QComboBox* cbUnit;
    QLineEdit* edName;
    QLineEdit* edLatitude;
    QLineEdit* edLongitude;
    QLabel* lblCounts;
    QLabel* lblProblem;
    QLineEdit* edStationFile;
    QPushButton* btnChooseFile;
    QPushButton* btnSave;
    QPushButton* btnCancel;

    // Whether the count of the whole record is still running or due.
    bool Counting() const { return counting_ || countAgain_; }

    // "Сохранить станцию": the station checked by loading it, its file written whole, the
    // station shown, the dialog closed. Throws what goes wrong; nothing is written then.
    void btnSaveClick();
    // "…": where the station file goes, asked in the save dialog.
    void btnChooseFileClick();

signals:
    // A count of the whole record has come in and is shown.
    void Counted();

private:
    // The settings read again from the controls after the user changed one.
    void FormatChanged();
    // `control` is the one the user changed; only its key is set.
    void SettingChanged(QObject* control);
    // The time columns ticked, in the record's order.
    std::vector<std::string> TimeColumns() const;
    // The record's head read with the settings, shown in the table and the controls.
    void Reread();
    // The head as the settings read it; where they name no columns, with the likely ones.
    station::RecordPreview ReadHead() const;
    // The count of the whole record, started now or once the one running has ended.
    void Count();
    void ShowCount(const station::RecordSummary& summary, int generation);
    // The station as the controls describe it; a field that does not read is an error naming it.
    station::StationFile Station(bool forSaving) const;
    void ShowPreviewTable(const std::vector<std::string>& columns,
                          const std::vector<std::vector<std::string>>& rows,
                          const std::vector<int>& timeColumns, int temperatureColumn);

    std::string record_; // the system's bytes
    ShowStation show_;
    station::RecordOptions options_; // the keys the user has set, the format among them
    std::unique_ptr<station::RecordHead> head_;
    // What the typed lists show of the settings read last: an edit that leaves them so is none.
    QString shownEncoding_;
    QString shownTimeFormat_;
    QString shownTimeZone_;
    bool counting_ = false;
    bool countAgain_ = false;
    int generation_ = 0; // of the settings; a count of older ones is not shown
};

} // namespace ui
