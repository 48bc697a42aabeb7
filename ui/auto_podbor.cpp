#include "form1.h"

#include "auto_fit.h"
#include "chart_export.h"
#include "chart_mapping.h"
#include "long_work.h"
#include "paint_box.h"
#include "undone_on_cancel.h"

// The automatic fit: kDay searched through the periodic daily course, TGround, T and kDay written
// into their fields as it goes, then one drawn day with its results. A long fit shows its progress
// and may be cancelled: a cancel undoes it whole, the fields included.
void TForm1::btnAutoPodborClick() {
    const ui::DisabledWhile commands = DisableCommands();
    const QString what = tr("Автоподбор");
    ui::UndoneOnCancel(*this, what, [&] {
        ui::LongWork work(this, what);
        PaintBox1->SetPen(Qt::red, 3);
        model::AutoPodbor(fields_, Export->Recorded(ui::DayCurveObserver(*PaintBox1)));
    });
    Export->DayDrawn();
    ShowResults();
}
