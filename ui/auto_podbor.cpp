#include "form1.h"

#include "auto_fit.h"
#include "chart_mapping.h"
#include "paint_box.h"

// The automatic fit: kDay searched through the periodic daily course, TGround, T and kDay written
// into their fields as it goes, then one drawn day with its results. No progress is shown and the
// fit cannot be cancelled; its bounds keep it short.
void TForm1::btnAutoPodborClick() {
    const ui::DisabledWhile commands = DisableCommands();
    PaintBox1->SetPen(Qt::red, 3);
    model::AutoPodbor(fields_, ui::DayCurveObserver(*PaintBox1));
    ShowResults();
}
