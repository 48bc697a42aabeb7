#include "form1.h"

#include "auto_fit.h"
#include "chart_export.h"
#include "chart_mapping.h"
#include "long_work.h"
#include "paint_box.h"

// The automatic fit: kDay searched through the periodic daily course, TGround, T and kDay written
// into their fields as it goes, then one drawn day with its results. A long fit shows its progress
// and may be cancelled: the fields and the state keep what the fit had reached.
void TForm1::btnAutoPodborClick() {
    const ui::DisabledWhile commands = DisableCommands();
    ui::LongWork work(this, tr("Автоподбор"));
    PaintBox1->SetPen(Qt::red, 3);
    model::AutoPodbor(fields_, Export->Recorded(ui::DayCurveObserver(*PaintBox1)));
    Export->DayDrawn();
    ShowResults();
}
