#include "form1.h"

#include "chart_export.h"
#include "chart_mapping.h"
#include "day_run.h"
#include "long_work.h"
#include "paint_box.h"

void TForm1::btnCalcClick() {
    const ui::DisabledWhile commands = DisableCommands();
    ui::LongWork work(this, tr("Расчет на 1 сутки"));
    // T is not read: a run continues from the temperature where the last one ended.
    model::ReadParams(fields_);
    PaintBox1->SetPen(Qt::red, 3);
    model::RunOneDay(Export->Recorded(ui::DayCurveObserver(*PaintBox1)));
    Export->DayDrawn();
    ShowResults();
}
