#pragma once
// "Обзор станции": the whole year of the station the main window shows. A table of the months
// with the three fits of each, the seasonal course of a coefficient, the mean day of a month,
// and other stations side by side; the table to CSV and the clipboard, each chart to a figure
// (PNG, SVG, PDF) with a caption, or all of them at once into a folder.
//
// It keeps in step with the main window: a station shown there is computed here at once, a
// month chosen there is chosen here; its own setting, the step, is computed anew when asked
// ("Пересчитать", offered only then), and until then a line says that the table is of the step
// before. Choosing a row (a click or Enter, never the arrows or Tab) chooses that month in the
// main window as a click in its month list does. The main window stays as it is otherwise: the
// fits run on fields of their own with the model's state put back afterwards.
//
// "Сравнить с формами…" adds the Rms and MaxDev of the extended model and of the empirical shapes
// fitted to each month's mean day at the end of the table (none at first: the table as ever).
// The tab "Проверка по годам" runs `diurnal-temp-cli validate`'s computation for the main
// window's station on a thread of its own and shows it as a table and a chart.

#include "daily/daily_skill.h"
#include "figure_dialog.h"
#include "month_table.h"
#include "plots.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QChart;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class TForm1;

namespace ui {
struct LoadedStation;
}

namespace ui::overview {

class PlotView;
class WideningSplitter;

class OverviewWindow : public QWidget {
    Q_OBJECT
public:
    // The window, empty, its step the main window's; Recompute fills it.
    explicit OverviewWindow(TForm1& form);
    ~OverviewWindow() override;

    // The months of the station the main window shows, at the step in this window's step
    // field, computed under the progress dialog. A cancel or an error leaves the table as it was
    // and says that it is not the main window's station or not of that step.
    void Recompute();
    // Shows the window within the screen's free area, computed when it has nothing to show or
    // the main window's station changed while it was closed.
    void Open();

    // The main window shows another station: computed now when the window is shown, else when
    // it is opened again.
    void FollowStation();
    // The main window chose `month` (1..12): its row and mean day here.
    void FollowMonth(int month);

    // The months as computed, January to December.
    const std::vector<MonthRow>& Rows() const { return rows_; }
    // The month whose mean day is shown (1..12).
    int Month() const { return month_; }
    // Whether what the table shows is not of the main window's station or of the step field.
    bool Stale() const;

    // The commands; errors are thrown, the actions show them.
    void SaveTableCsv(bool spreadsheet);
    void CopyTable();
    // The chart of the tab shown as a figure, its format by the file's suffix.
    void SaveFigure();
    // Every chart (each quantity through the year, each month's mean day, the stations side by
    // side when there are several) and the table into a new folder of the one chosen; returns
    // the folder written, or an empty text when the user cancelled.
    QString ExportAll();
    // Reads the station file at `path` (the system's bytes) and fits its months at the step the
    // table was computed with; it joins the stations side by side.
    void AddStation(const std::string& path);
    // The station at `index` of the list (0 is the main window's, which stays).
    void RemoveStation(int index);

    // The fits shown beside the model's at the end of the table, in the order of kCompared
    // (none: the table as ever). They are fitted under the progress dialog when first needed; a
    // cancel or an error leaves the choice as it was.
    void SetCompared(std::vector<Compared> beside);
    const std::vector<Compared>& ComparedShown() const { return beside_; }

    // The validation of the main window's station ("Запустить проверку"): the test years as the
    // field gives them (empty: the record's last year, as the command line's default), run on a
    // thread of its own; the tab says why where there is nothing to run it on. "Остановить"
    // stops it. A new station in the main window drops the result and stops a run.
    void StartValidation();
    void StopValidation();
    bool ValidationRunning() const { return validationRun_ != nullptr; }
    const std::optional<station::SkillReport>& Validation() const { return validation_; }
    // The validation as CSV for a script (ValidationCsv).
    void SaveValidationCsv();

    // The caption of the chart on the tab `tab`, as the figures carry it.
    QString Caption(int tab) const;
    // The name proposed for a file of the chart on tab `tab` (or of the table, -1), without
    // folder and suffix: the station, the plot and the month.
    QString FileStem(int tab) const;
    // The chart on tab `tab` built anew, for the screen or a figure; zoomed as the screen shows
    // it when `asShown`.
    QChart* FigureChart(int tab, bool asShown = true) const;

    // The columns of the table that hold the month and its exact value.
    static constexpr int kMonthRole = Qt::UserRole + 1;
    static constexpr int kValueRole = Qt::UserRole + 2;
    // The headings of the table hold their column's key (Column::key).
    static constexpr int kKeyRole = Qt::UserRole + 3;
    enum Tab { kSeasonalTab, kDayTab, kStationsTab, kValidationTab };

    QTableView* tblMonths;
    QStandardItemModel* Table;
    QTabWidget* Tabs;
    QSplitter* Splitter;
    // The window's contents, which scroll where the screen is too small for them.
    QScrollArea* Scroll;
    PlotView* SeasonalPlot;
    PlotView* DayPlot;
    PlotView* StationsPlot;
    QLineEdit* edStep;
    QComboBox* cbQuantity;
    QComboBox* cbStationsQuantity;
    QComboBox* cbStationsMethod;
    QListWidget* lstStations;
    QPushButton* btnAddStation;
    QPushButton* btnRemoveStation;
    QLabel* lblStep;   // the table's label: the station and step it was computed for
    QLabel* lblStale;  // why the table is not of what the main window and the step field say
    QLabel* lblStatus; // what the last export wrote
    QAction* actRecompute;
    QAction* actSaveFigure;
    QAction* actExportAll;
    QAction* actSaveCsv;
    QAction* actSaveSpreadsheetCsv;
    QAction* actCopyTable;
    QAction* actResetZoom;
    // "Сравнить с формами…": its menu chooses the fits beside the model's.
    QAction* actCompare;
    QMenu* mnuCompare;
    // The command buttons, in the order of the actions above.
    std::vector<QToolButton*> Buttons;
    // The tab "Проверка по годам".
    QLineEdit* edTestYears;
    QPushButton* btnValidate;
    QPushButton* btnStopValidation;
    QPushButton* btnValidationCsv;
    QLabel* lblValidation; // why there is nothing to validate, the progress, the summary, an error
    QTableView* tblValidation;
    QStandardItemModel* ValidationTable;
    PlotView* ValidationPlot;

protected:
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab go through the controls in the order of tabOrder_.
    bool focusNextPrevChild(bool next) override;

private:
    // The parts of the window, each made in the file of its part: the compare menu, the table of
    // months and the tabs.
    void MakeCompareMenu();
    void MakeMonthTable();
    void AddSeasonalTab();
    void AddDayTab();
    void AddStationsTab();
    void AddValidationTab();
    // The lines of the caption of each tab's chart (Caption).
    QStringList SeasonalCaption() const;
    QStringList DayCaption() const;
    QStringList StationsCaption() const;
    QStringList ValidationCaption() const;
    void FillTable();
    void ShowSeasonal();
    void ShowDay();
    void ShowStations();
    void ShowStale();
    // The row of `month` current in the table, the main window left alone.
    void SelectRow(int month);
    // A row of the table was chosen (a click or Enter): its month here and in the main window.
    void RowChosen(int month);
    QString StationTitle() const;
    QString ProposedPath(int location, const QString& stem, const QString& suffix) const;
    void WriteFigure(int tab, const QString& path, const FigureChoice& choice) const;
    // Fits the window and the table's twelve months into the screen's free area.
    void Place();
    // The compare menu's check mark on the choice shown.
    void CheckCompared();
    struct ValidationRun;
    void ValidationEnded(const std::shared_ptr<ValidationRun>& run);
    void ShowValidation();
    void SetValidationRunning(bool running);
    // Why the main window's station cannot be validated; empty when it can be tried.
    QString NothingToValidate() const;

    TForm1& form_;
    std::vector<MonthRow> rows_;
    std::string step_;    // the step text the table was computed with
    QString stationName_; // its name, for the list and the captions
    QString stationKey_;  // its name in the script's CSV
    QString place_;       // where it is; empty for the built-in one
    // Counts the main window's stations shown; the table is of the one counted then.
    int stationShown_ = 0;
    int stationComputed_ = -1;
    struct Other {
        QString name;
        std::shared_ptr<const LoadedStation> loaded; // kept for a new step
        std::vector<MonthRow> rows;
    };
    std::vector<Other> others_;
    int month_ = 1;
    bool placed_ = false;
    bool following_ = false; // a row made current by the main window, not by the user
    FigureChoice figure_;    // the figure's size and format as chosen last
    std::vector<QWidget*> tabOrder_;
    std::vector<Compared> beside_;
    std::shared_ptr<const LoadedStation> computedStation_; // the table's; null: built-in
    std::shared_ptr<ValidationRun> validationRun_;         // the run going on, if any
    std::optional<station::SkillReport> validation_;
    QString validationStation_;            // the name of the station validated
    QTimer* validationTimer_;              // shows a run's progress
    WideningSplitter* validationSplitter_; // the validation's table beside its chart
};

} // namespace ui::overview
