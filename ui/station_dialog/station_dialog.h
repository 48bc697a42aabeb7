#pragma once
// The dialog "Новая станция": a station made from a record as the user downloaded it, without
// writing JSON. It shows the record's first rows as the reader splits them, with the time and
// temperature columns marked; the source recognised from the file's head; how the record is
// read (separator, encoding, decimal mark, time columns and format, clock, unit); the station's
// name and place, taken from the file where it holds them; and a live count of a whole reading.
// Before anything is saved, a whole reading counts the rows and checks the clock and the signs of
// the place as the opened station would, and shows its warnings. "Сохранить станцию" writes the
// station file and hands the loaded station to the window.
//
// Every change of a setting reads the record's head again, and a change of the record's settings
// or of the place checks the whole record again. Both readings run on threads of their own
// (record_reading.h), so that no record holds up the dialog, and stop when the dialog or the
// program closes.

#include "station_file.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class QTemporaryDir;

namespace station {
struct RecordHead;
struct RecordPreview;
} // namespace station

namespace ui {

struct LoadedStation;
struct RecordCheck;
struct RecordHeadView;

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
    // The station read from a file of several ("station_id"): shown only for such a file.
    QComboBox* cbStationId;
    QLineEdit* edName;
    QLineEdit* edLatitude;
    QLineEdit* edLongitude;
    QLabel* lblCounts;
    QLabel* lblProblem;
    // The warnings a loaded station would show (the clock, the signs of the place), or that
    // there are none, or what the check still needs.
    QLabel* lblWarnings;
    QLineEdit* edStationFile;
    QPushButton* btnChooseFile;
    QPushButton* btnSave;
    QPushButton* btnCancel;

    // Whether the head shown is not yet the one of the settings: "Сохранить станцию" waits.
    bool Previewing() const { return previewing_ || previewAgain_; }
    // Whether the count of the whole record is still running or due.
    bool Counting() const { return counting_ || countAgain_; }

    // The readings of every dialog's records running now on their threads, and how many of all
    // so far stopped because their dialog or the program closed.
    static int ReadingsRunning();
    static int ReadingsStopped();

    // "Сохранить станцию": the station checked by loading it, its file written whole, the
    // station shown, the dialog closed. Throws what goes wrong; nothing is written then.
    void btnSaveClick();
    // "…": where the station file goes, asked in the save dialog.
    void btnChooseFileClick();

signals:
    // The head of the record as the settings read it is shown.
    void Previewed();
    // A count of the whole record has come in and is shown.
    void Counted();

private:
    // The controls of the parts of the form, each made in the file of its part: the record's
    // head and how it is read; the station's name and place.
    void MakeReadingControls();
    void MakePlaceControls();
    // The settings read again from the controls after the user changed one.
    void FormatChanged();
    // `control` is the one the user changed; only its key is set.
    void SettingChanged(QObject* control);
    // The form that holds the station choice's row, to show or hide it.
    QFormLayout* stationRow_ = nullptr;
    // Offers the stations of a file that holds several, keeping the one chosen.
    void ShowStations(const std::vector<std::string>& stations);
    // The time columns ticked, in the record's order.
    std::vector<std::string> TimeColumns() const;
    // The record's head read with the settings, started now or once the one running has ended,
    // then shown in the table and the controls.
    void Reread();
    void ShowHead(const RecordHeadView& view);
    // The count of the whole record, started now or once the one running has ended.
    void Count();
    void ShowCount(const RecordCheck& check, int generation);
    // Runs `work` on a thread of its own; `done` gets its end on the dialog's thread unless the
    // dialog has gone by then.
    void RunOffThread(std::function<void()> work, std::function<void(std::exception_ptr)> done);
    // The station as the controls describe it. Saving, a field that does not read is an error
    // naming it, and the field gets the focus.
    station::StationFile Station(bool forSaving) const;
    // Whether the place and the standard time read, so that the clock and signs can be checked.
    bool PlaceKnown() const;
    void ShowPreviewTable(const station::RecordPreview& preview);

    std::string record_; // the system's bytes
    ShowStation show_;
    station::RecordOptions options_; // the keys the user has set, the format among them
    std::unique_ptr<station::RecordHead> head_;
    bool placeFromHead_ = false;             // the name and place were taken from the head once
    std::unique_ptr<QTemporaryDir> scratch_; // a copy of a long record's head
    // Set when the dialog goes: the readings still running stop.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    // What the typed lists show of the settings read last: an edit that leaves them so is none.
    QString shownEncoding_;
    QString shownTimeFormat_;
    QString shownTimeZone_;
    bool previewing_ = false;
    bool previewAgain_ = false;
    bool counting_ = false;
    bool countAgain_ = false;
    int generation_ = 0; // of the settings; a count of older ones is not shown
};

} // namespace ui
