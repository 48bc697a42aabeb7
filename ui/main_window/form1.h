#pragma once
// The program's one window: the chart, the month list, the command buttons, the result labels,
// the parameter fields and the help text, with the handlers of their events.
//
// Handlers raise errors and do not catch them; the connection of each event runs its handler
// through ui::RunHandler, the one place where an error stops and is shown. A handler that calls
// another one therefore stops together with it.

#include "disabled_while.h"
#include "param_edits.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QImage;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace ui {
struct LoadedStation;
class AutoSizeLabel;
class ChartExport;
class ChartImage;
class ListBox;
class OneShotTimer;
class PaintBox;
class WindowScroller;
namespace overview {
class OverviewWindow;
}
} // namespace ui

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Creates the window with every control at its place, hidden, as it is before FormCreate.
    // Form1 refers to it from the start of construction until it is destroyed.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, in creation order: later ones lie above earlier ones.
    ui::ChartImage* Image1;
    ui::PaintBox* PaintBox1;
    ui::AutoSizeLabel* Label1;
    ui::AutoSizeLabel* lblHint;
    ui::AutoSizeLabel* lblRez;
    ui::AutoSizeLabel* lblMaxMin;
    ui::AutoSizeLabel* lblDT;
    ui::AutoSizeLabel* Label9;
    ui::AutoSizeLabel* lblAver_dTi;
    QPushButton* btnRefresh;
    QPushButton* btnCalc;
    ui::ListBox* ListBox1;
    QGroupBox* GroupBox1;
    ui::AutoSizeLabel* Label2;
    ui::AutoSizeLabel* Label4;
    ui::AutoSizeLabel* Label5;
    ui::AutoSizeLabel* Label8;
    ui::AutoSizeLabel* Label10;
    ui::AutoSizeLabel* Label11;
    ui::AutoSizeLabel* Label13;
    ui::AutoSizeLabel* Label14;
    QLineEdit* edT0;
    QLineEdit* edNight;
    QLineEdit* edDay;
    QLineEdit* edT;
    QGroupBox* GroupBox2;
    ui::AutoSizeLabel* Label6;
    ui::AutoSizeLabel* Label7;
    QLineEdit* edDt;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QPushButton* btnAutoPodbor;
    ui::OneShotTimer* Timer1;
    // The chart's context menu and the window's shortcuts that save the chart, save the last
    // day as a table and copy the results.
    ui::ChartExport* Export;
    // "Руководство" (F1, the chart's menu): the guide window, beside this one.
    QAction* actGuide;
    // The scroll bars of the window on a screen too small for it (window_scroller.h).
    ui::WindowScroller* Scroller;

    // The five parameter fields as the model reads and writes them.
    model::FieldSet& Fields() { return fields_; }

    // The start-up: tables built, the month list filled with January selected, the start
    // directory recorded, January's fitted values in the fields, January selected as by a click,
    // model time and result labels reset, the window moved to the screen's top left corner. An
    // error ends it at that step; what was done before stays done. The program runs it right
    // after creating the window, with the working directory it was started in.
    void FormCreate();

    // The selected month's picture and date; the heading selected does nothing. Starts the
    // timer that draws the sun curve.
    void btnRefreshClick();
    // A month chosen in the list: its picture, its fitted values into the fields and the model,
    // the step re-read, its sun coefficients, and the sun curve to follow.
    void ListBox1Click();
    // The tick after a selection: the green sun curve over the new picture, model time back to
    // 0, fresh result labels; the timer off.
    void Timer1Timer();

    // Shows the help text if it is hidden and hides it if it is shown. Hiding it wipes the
    // curves: the chart under it shows the bare picture again.
    void Button1Click();
    // The one-day command: reads every parameter but T from the fields, runs one model day from
    // the current state, draws it in red and shows its results.
    void btnCalcClick();
    // The automatic fit of kDay, ending with one drawn day and its results.
    void btnAutoPodborClick();
    // The least-squares fit of kDay, kNight and TGround, from the context menu of btnAutoPodbor:
    // the fitted values and the periodic start T0 into the fields, then one drawn day from that
    // start with its results.
    void LeastSquaresClick();
    // The context menu of btnAutoPodbor and its one command.
    QMenu* AutoPodborMenu;
    QAction* actLeastSquares;

    // The change handlers of the fields.
    void edT0Change();
    void edTChange();
    void edNightChange();
    void edDayChange();
    void edDtChange();

    // The five result labels after a run: day count, largest and mean deviation, the day's range
    // and its drift.
    void ShowResults();
    // The labels of a fresh start: day count 0, deviations empty. The range and drift labels
    // keep their texts.
    void ResetResultLabels();

    // A user's station (station_select.cpp). The month list's context menu holds both actions;
    // Ctrl+O opens a station anywhere in the window.
    QAction* actOpenStation;
    QAction* actBuiltInStation;
    // The stations opened last (recent_stations.h), a submenu of the month list's menu.
    QAction* actRecentStations;
    QMenu* RecentStationsMenu;
    // The month list's context menu: its actions, gathered as it opens.
    QMenu* MonthListMenu;
    // A station file chosen (ui::ChooseStationFile) and opened with OpenStation.
    void actOpenStationExecute();
    // Back to the built-in station, January selected as at start-up. Nothing changes when
    // January's picture cannot be loaded.
    void actBuiltInStationExecute();
    // Loads the station file at `path` and fits its months; only when all of it succeeded, the
    // window shows the station: its name as the month list's heading, months without data
    // disabled, the first month with data selected as by a click, and the file first among the
    // recent stations. An error leaves the station
    // shown before as it was, with its fields, curves and labels.
    // `path` is the system's bytes.
    void OpenStation(const std::string& path);
    // The program's arguments after its name: a station file to open, or none.
    void OpenStationArguments(const std::vector<std::string>& arguments);
    // The station a loading made ready, shown.
    void ShowStation(std::shared_ptr<const ui::LoadedStation> loaded);
    // The user's station shown, or null for the built-in one.
    const ui::LoadedStation* Station() const { return station_.get(); }
    // The same, kept alive by whoever holds it while the window moves on to another.
    std::shared_ptr<const ui::LoadedStation> SharedStation() const { return station_; }

    // The overview of the station's year (ui/overview): Ctrl+T and the context menus of the
    // month list and the chart open it, created at the first use, and compute its table anew.
    QAction* actOverview;
    void actOverviewExecute();
    ui::overview::OverviewWindow* Overview = nullptr;

    // A station made from a record in the dialog "Новая станция" (station_dialog/new_station.cpp).
    // Ctrl+N and the month list's context menu ask for a record; a record dropped on the window
    // or named as the program's argument opens the dialog at once.
    QAction* actNewStation;
    void actNewStationExecute();
    // Opens the dialog for the record at `path` without waiting for it to close; saving there
    // shows the new station as OpenStation does.
    void OpenNewStationDialog(const QString& path);
    // The program's arguments after its name: a station file is opened, a record opens the
    // dialog. `arguments` are the system's bytes.
    void OpenFileArguments(const std::vector<std::string>& arguments);

    // Disables btnRefresh, btnCalc and btnAutoPodbor, in this order, until the returned guard
    // ends: no second command can start while one runs.
    [[nodiscard]] ui::DisabledWhile DisableCommands();

signals:
    // Another station is shown (a user's or the built-in one), before its month is chosen.
    void StationShown();
    // A month was chosen in the list and its values are in the fields (1..12).
    void MonthShown(int month);

protected:
    // A station file or a record dropped on the window: the one opened, the other's dialog shown.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Connects an event to its handler, catching and showing whatever error ends it.
    template <typename Sender, typename Signal>
    void Handle(Sender* sender, Signal signal, void (TForm1::*handler)());

    // Gives btnAutoPodbor its context menu with the least-squares fit.
    void MakeAutoPodborMenu();

    // Writes month m's fitted TGround, T0, kNight and kDay into their fields, in this order;
    // each field whose text changes reads its value back into the model.
    void WriteFittedValues(int m);

    // The actions and the month list's context menu of the stations.
    void CreateStationActions();
    void CreateOverviewAction();

    void CreateNewStationAction();
    // Refuses to change the station while the month list lacks its thirteen items.
    void RequireMonthList() const;
    // Month m of the user's station: its picture drawn, and its start values into the fields
    // and the model.
    QImage StationPicture(int m, QSize size) const;
    void SelectStationMonth(int m);

    ui::EditFields fields_;
    std::shared_ptr<const ui::LoadedStation> station_; // null: the built-in station
};

// The main window while it exists.
inline TForm1* Form1 = nullptr;
