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

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class AutoSizeLabel;
class ChartExport;
class ChartImage;
class ListBox;
class OneShotTimer;
class PaintBox;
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

    // Disables btnRefresh, btnCalc and btnAutoPodbor, in this order, until the returned guard
    // ends: no second command can start while one runs.
    [[nodiscard]] ui::DisabledWhile DisableCommands();

private:
    // Connects an event to its handler, catching and showing whatever error ends it.
    template <typename Sender, typename Signal>
    void Handle(Sender* sender, Signal signal, void (TForm1::*handler)());

    // Writes month m's fitted TGround, T0, kNight and kDay into their fields, in this order;
    // each field whose text changes reads its value back into the model.
    void WriteFittedValues(int m);

    ui::EditFields fields_;
};

// The main window while it exists.
inline TForm1* Form1 = nullptr;
