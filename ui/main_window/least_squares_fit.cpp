// The least-squares fit in the window: a command of the context menu of "Автоподбор".

#include "form1.h"

#include "chart_export.h"
#include "chart_mapping.h"
#include "day_run.h"
#include "error_dialog.h"
#include "fits/determinability.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "long_work.h"
#include "message.h"
#include "number_text.h"
#include "paint_box.h"
#include "param_fields.h"
#include "state.h"
#include "undone_on_cancel.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <cmath>

void TForm1::MakeAutoPodborMenu() {
    AutoPodborMenu = new QMenu(btnAutoPodbor);
    actLeastSquares =
        AutoPodborMenu->addAction(tr("Подбор kDay, kNight, TGround (наименьшие квадраты)"));
    actLeastSquares->setObjectName("actLeastSquares");
    connect(actLeastSquares, &QAction::triggered, this,
            [this] { ui::RunHandler([&] { LeastSquaresClick(); }); });
    btnAutoPodbor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnAutoPodbor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // While a command runs the buttons are disabled, and so is the menu.
        if (btnAutoPodbor->isEnabled()) AutoPodborMenu->popup(btnAutoPodbor->mapToGlobal(at));
    });
}

void TForm1::LeastSquaresClick() {
    const ui::DisabledWhile commands = DisableCommands();
    const QString what = tr("Подбор методом наименьших квадратов");
    // A cancel, in the fit or in the day drawn from it, undoes it whole.
    ui::UndoneOnCancel(*this, what, [&] {
        ui::LongWork work(this, what);
        model::ReadStep(fields_);
        model::CheckLeastSquaresStep(model::dt, model::TypedStep(fields_, model::dt));
        const model::LeastSquaresFit fit = model::FitLeastSquares(model::kNight, model::dt, true);
        // An end of the stable range is where the search stopped, not a minimum: nothing is put
        // into the fields.
        if (fit.kNightAtEdge)
            throw model::UserError(model::Message(
                "LeastSquares",
                QT_TRANSLATE_NOOP("LeastSquares",
                                  "Подбор методом наименьших квадратов не дал ответа: наименьшее "
                                  "отклонение лежит на краю области устойчивости (kNight = %1, "
                                  "kNight·dt = %2), а не внутри неё. Параметры не изменены."),
                model::FormatShortest(fit.kNight), model::FormatShortest(fit.kNight * model::dt)));
        // Numbers the observations cannot determine are no result either.
        if (fit.determinability.Flagged())
            throw model::UserError(model::Message(
                "LeastSquares",
                QT_TRANSLATE_NOOP("LeastSquares",
                                  "Подбор методом наименьших квадратов не дал ответа: %1 (kDay = "
                                  "%2, TGround = %3, kNight = %4). Параметры не изменены."),
                model::Reason(fit.determinability.status), model::FormatShortest(fit.kDay),
                model::FormatShortest(fit.TGround), model::FormatShortest(fit.kNight)));
        model::ApplyLeastSquares(fields_, fit);
        // One day of the periodic course from its start: the fit's day begins at t = 0 of a day.
        model::t = 0;
        PaintBox1->SetPen(Qt::red, 3);
        model::RunOneDay(Export->Recorded(ui::DayCurveObserver(*PaintBox1)));
    });
    Export->DayDrawn();
    ShowResults();
}
