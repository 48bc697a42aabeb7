// The window's one-day run: its button, its progress, the day drawn and sampled.
#include "form1.h"

#include "chart_export.h"
#include "chart_mapping.h"
#include "day_run.h"
#include "long_work.h"
#include "paint_box.h"
#include "param_fields.h"
#include "undone_on_cancel.h"

// A long day shows its progress; a cancel undoes it whole.
void TForm1::btnCalcClick() {
    const ui::DisabledWhile commands = DisableCommands();
    const QString what = tr("Расчет на 1 сутки");
    ui::UndoneOnCancel(*this, what, [&] {
        ui::LongWork work(this, what);
        // T is not read: a run continues from the temperature where the last one ended.
        model::ReadParams(fields_);
        model::CheckStep(model::dt, model::TypedStep(fields_, model::dt));
        PaintBox1->SetPen(Qt::red, 3);
        model::RunOneDay(Export->Recorded(ui::DayCurveObserver(*PaintBox1)));
    });
    Export->DayDrawn();
    ShowResults();
}
