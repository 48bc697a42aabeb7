// The window's automatic fit ("Автоподбор"): its button, its progress and its results.
#include "form1.h"

#include "auto_fit.h"
#include "chart_export.h"
#include "chart_mapping.h"
#include "fits/determinability.h"
#include "float_error.h"
#include "long_work.h"
#include "number_text.h"
#include "paint_box.h"
#include "param_fields.h"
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
        model::FieldTexts before;
        for (int i = 0; i < model::kFieldCount; ++i)
            before[static_cast<std::size_t>(i)] = fields_.Text(static_cast<model::Field>(i));
        model::AutoPodbor(fields_, Export->Recorded(ui::DayCurveObserver(*PaintBox1)));
        // Numbers the observations cannot determine are no result: the fields get back what they
        // showed before the fit, as after a refused least-squares fit.
        const model::Determinability judged = model::JudgeAutoFit();
        if (judged.Flagged()) {
            const double fitted = model::kDay;
            const double ground = model::TGround;
            for (int i = 0; i < model::kFieldCount; ++i)
                fields_.SetText(static_cast<model::Field>(i), before[static_cast<std::size_t>(i)]);
            throw model::UserError(model::Message(
                "AutoFit",
                QT_TRANSLATE_NOOP("AutoFit", "Автоподбор не дал ответа: %1 (kDay = %2, TGround = %3). "
                                             "Параметры не изменены."),
                model::Reason(judged.status), model::FormatShortest(fitted),
                model::FormatShortest(ground)));
        }
    });
    Export->DayDrawn();
    ShowResults();
}
