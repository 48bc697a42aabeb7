#include "form1.h"

#include "chart_mapping.h"
#include "day_run.h"
#include "paint_box.h"

void TForm1::btnCalcClick() {
    const ui::DisabledWhile commands = DisableCommands();
    // T is not read: a run continues from the temperature where the last one ended.
    model::ReadParams(fields_);
    PaintBox1->SetPen(Qt::red, 3);
    model::RunOneDay(ui::DayCurveObserver(*PaintBox1));
    ShowResults();
}
