// Choosing a month: its picture, its fitted parameters and sun coefficients, and the green
// curve of the sun drawn once the new picture is on screen.

#include "form1.h"

#include "chart_image.h"
#include "chart_mapping.h"
#include "day_run.h"
#include "float_error.h"
#include "jpeg_loader.h"
#include "list_box.h"
#include "long_work.h"
#include "number_text.h"
#include "one_shot_timer.h"
#include "paint_box.h"
#include "param_fields.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <QDir>

#include <cmath>
#include <string>

namespace {

constexpr int kItemCount = 13; // the heading and twelve months
const QColor kSunPen(0, 128, 0);
constexpr int kSunPenWidth = 3;
// sin(Fi) from 0 at the chart's bottom row up to 4 at its top row, so that the sun curve keeps
// to the lowest quarter, under the temperatures.
constexpr double kSunScaleTop = 4;
// Segments between two reports of progress, as many as a day's run takes steps.
constexpr unsigned kSegmentsPerReport = 1u << 16;

// The picture of `month` in the directory the program started in.
std::string PicturePath(int month) {
    return model::StartDir + QDir::separator().toLatin1() + model::AverName[month] + ".jpg";
}

QPoint SunPixel(double x, double y) {
    return {ui::ToPixel(ui::kDayStartColumn, ui::kDayEndColumn, x, 0, 1),
            ui::ToPixel(ui::kTopRow, ui::kBottomRow, y, kSunScaleTop, 0)};
}

[[noreturn]] void RefuseUnresolvedSunStep(double x) {
    throw model::UserError(
        TForm1::tr("Шаг по времени dt = %1 мин слишком мал: кривую Солнца не "
                   "нарисовать, при x = %2 сут время от шага не меняется.")
            .arg(QString::fromStdString(model::FormatShortest(model::dt * 1440.0)),
                 QString::fromStdString(model::FormatShortest(x)))
            .toStdString());
}

} // namespace

// The selected month's picture, stretched over the chart, and its date; the heading selected
// leaves everything as it is. The month changes only once its picture has loaded: a picture that
// fails leaves the whole previous month in place, not a month number that no longer matches
// the date, the parameters and the sun coefficients, and the list is put back on that month.
void TForm1::btnRefreshClick() {
    for (int i = 0; i < kItemCount; ++i) {
        if (i >= ListBox1->count())
            throw model::UserError(tr("List index out of bounds (%1)").arg(i).toStdString());
        if (!ListBox1->item(i)->isSelected()) continue;
        if (i == 0) return;
        QImage picture;
        try {
            // Decoded at the size the chart shows it at on this screen, pixel for pixel.
            const QSize size = Image1->PictureSize();
            if (station_) {
                picture = StationPicture(i, size);
            } else {
                ui::LongWork work(this, tr("Загрузка рисунка"));
                picture = ui::LoadJpegPicture(PicturePath(i), size.width(), size.height(),
                                              work.Callback());
            }
        } catch (...) {
            // The list goes back to the month that stays loaded, so that list, picture, sun
            // and fields belong to one month. Selecting in code raises no click.
            if (model::MonthNo >= 1 && model::MonthNo < ListBox1->count())
                ListBox1->setCurrentRow(model::MonthNo);
            throw;
        }
        model::MonthNo = i;
        Image1->SetPicture(picture);
        model::CurDate = model::Date15[model::MonthNo];
    }
    Timer1->SetEnabled(true);
}

void TForm1::WriteFittedValues(int m) {
    model::WriteStartValues(fields_, model::Fit_TGround[m], model::Fit_T0[m], model::Fit_kNight[m],
                            model::Fit_kDay[m]);
}

void TForm1::ListBox1Click() {
    btnRefreshClick();
    const int m = model::MonthNo;
    if (station_) {
        SelectStationMonth(m);
    } else {
        WriteFittedValues(m);
        model::ReadParams(fields_);
        model::ReadReal(fields_, model::Field::edT, model::T);
        model::Refresh_abd(m);
    }
    Timer1->SetEnabled(true);
}

// The sun curve sin(Fi) over one day. Each segment ends one step after the time its height was
// computed for, so the curve lies one step to the right of sin(Fi) and ends at the first x that
// reaches the day's end. With a tiny step the curve is long work like a day's run: it shows its
// progress and may be cancelled, leaving what was drawn and the time and labels as they were.
void TForm1::Timer1Timer() {
    PaintBox1->SetPen(kSunPen, kSunPenWidth);
    // A step that is not above zero, or too small to move x on, would never reach the day's end.
    model::CheckStep(model::dt, model::TypedStep(fields_, model::dt));
    ui::LongWork work(this, tr("Кривая Солнца"));
    const model::ProgressCallback report = work.Callback();
    unsigned untilReport = kSegmentsPerReport;
    double x = 0;
    double y = 0;
    const QPoint start = SunPixel(x, y);
    PaintBox1->MoveTo(start.x(), start.y());
    do {
        y = static_cast<double>(std::sin(static_cast<long double>(model::Fi(x))));
        const double next = x + model::dt;
        if (next == x) RefuseUnresolvedSunStep(x);
        x = next;
        const QPoint to = SunPixel(x, y);
        PaintBox1->LineTo(to.x(), to.y());
        if (--untilReport == 0) {
            untilReport = kSegmentsPerReport;
            report(x);
        }
    } while (x < 1);
    model::t = 0;
    ResetResultLabels();
    Timer1->SetEnabled(false);
}
