#pragma once
// "Обзор станции": the whole year of the station the main window shows. A table of the months
// with the three fits of each, the seasonal course of a coefficient, the mean day of the month
// chosen in the table, and other stations side by side; the table to CSV and the clipboard, each
// chart to PNG and SVG with a caption. The main window stays as it is: the fits run on fields of
// their own with the model's state put back afterwards; choosing a row chooses that month in the
// main window as a click in its month list does.

#include "month_table.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TForm1;

namespace ui {
struct LoadedStation;
}

namespace ui::overview {

class PlotView;

class OverviewWindow : public QWidget {
    Q_OBJECT
public:
    // The window, empty; Recompute fills it.
    explicit OverviewWindow(TForm1& form);
    ~OverviewWindow() override;

    // The months of the station the main window shows, at the step in its step field, computed
    // under the progress dialog. A cancel or an error leaves the table as it was.
    void Recompute();

    // The months as computed, January to December.
    const std::vector<MonthRow>& Rows() const { return rows_; }
    // The month whose mean day is shown (1..12).
    int Month() const { return month_; }

    // The commands; errors are thrown, the actions show them.
    void SaveTableCsv(bool spreadsheet);
    void CopyTable();
    void SavePlot(bool svg);
    // Reads the station file at `path` (the system's bytes) and fits its months at the step the
    // table was computed with; it joins the stations side by side.
    void AddStation(const std::string& path);
    // The station at `index` of the list (0 is the main window's, which stays).
    void RemoveStation(int index);

    // The caption of the chart on the tab `tab`, as the figures carry it.
    QString Caption(int tab) const;

    // The columns of the table that hold the month and its exact value.
    static constexpr int kMonthRole = Qt::UserRole + 1;
    static constexpr int kValueRole = Qt::UserRole + 2;

    QTableView* tblMonths;
    QStandardItemModel* Table;
    QTabWidget* Tabs;
    PlotView* SeasonalPlot;
    PlotView* DayPlot;
    PlotView* StationsPlot;
    QComboBox* cbQuantity;
    QComboBox* cbStationsQuantity;
    QComboBox* cbStationsMethod;
    QListWidget* lstStations;
    QPushButton* btnAddStation;
    QPushButton* btnRemoveStation;
    QLabel* lblStep;
    QAction* actRecompute;
    QAction* actSaveCsv;
    QAction* actSaveSpreadsheetCsv;
    QAction* actCopyTable;
    QAction* actSavePng;
    QAction* actSaveSvg;
    QAction* actResetZoom;

private:
    void FillTable();
    void ShowSeasonal();
    void ShowDay();
    void ShowStations();
    // A row of the table became current: its month's day here and in the main window.
    void RowChosen(int month);
    QString StationTitle() const;
    QString ProposedPath(int location, const QString& name, const QString& suffix) const;

    TForm1& form_;
    std::vector<MonthRow> rows_;
    std::string step_;                           // the step text the table was computed with
    const LoadedStation* shownInForm_ = nullptr; // the main window's station then, or null
    QString stationName_;                        // its name, for the list and the captions
    QString place_;                              // where it is; empty for the built-in one
    struct Other {
        QString name;
        std::shared_ptr<const LoadedStation> loaded; // kept for a new step
        std::vector<MonthRow> rows;
    };
    std::vector<Other> others_;
    int month_ = 1;
};

} // namespace ui::overview
