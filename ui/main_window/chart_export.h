#pragma once
// Taking the chart and the results out of the window: the chart's context menu and the window's
// shortcuts. "Сохранить график…" (Ctrl+S) saves the chart as shown to a PNG at the screen's
// density, "Сохранить расчет (CSV)…" (Ctrl+Shift+S) the last drawn day as a table, and
// "Копировать результаты" (Ctrl+C) puts the five result texts and the five fields on the
// clipboard as plain text. The Menu key opens the chart's menu from the window's buttons.

#include "day_csv.h"
#include "day_run.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QMenu;
class TForm1;

namespace ui {

class ChartExport : public QObject {
    Q_OBJECT
public:
    // Attaches the menu to the form's chart and the actions to the form.
    explicit ChartExport(TForm1& form);

    // `drawing` with the day recorded: the state as the day begins is kept aside, so that the
    // day can be written out once it has run. Pass what a command draws its day with.
    model::Observer Recorded(model::Observer drawing);
    // The day whose drawing began last has run to its end: from now on it is the one the CSV
    // holds. A day stopped by an error or a cancel never gets here; the one before stays.
    void DayDrawn();

    QMenu* Menu() const { return menu_; }
    QAction* SaveChartAction() const { return saveChart_; }
    QAction* SaveCsvAction() const { return saveCsv_; }
    QAction* CopyAction() const { return copy_; }

    // The chart as the window shows it (picture, sun curve, model days), without the help text
    // over it, in the screen's pixels.
    QImage ChartPicture() const;
    // The five result labels top to bottom, then each field as "name = text unit", a line each.
    QString ResultsText() const;

    // The commands behind the actions. Errors are thrown; the actions show them.
    void SaveChart();
    void SaveCsv();
    void CopyResults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "<month>.<suffix>" in the user's folder of that kind.
    QString ProposedPath(int location, const QString& suffix) const;

    TForm1& form_;
    QMenu* menu_;
    QAction* saveChart_;
    QAction* saveCsv_;
    QAction* copy_;
    std::optional<model::SavedState> dayStart_; // of the day being drawn
    std::optional<DrawnDay> lastDay_;
};

} // namespace ui
