// The result labels under the chart: the day's extremes and deviations.
#include "form1.h"

#include "auto_size_label.h"
#include "day_run.h"
#include "float_error.h"
#include "number_text.h"
#include "state.h"

#include <QLocale>

#include <cmath>

namespace {

// A result number: one decimal, the user's decimal separator (a comma under a Russian locale).
QString F(double value) {
    return QString::fromStdString(
        model::FormatResult(value, QLocale().decimalPoint().toStdString()));
}

// Whole days simulated since model time was last reset; t is whole after whole days, and rounding
// (halves to even) hides the last step's excess.
QString DayCount(double time) {
    return TForm1::tr("Пройдено %1 суток").arg(QString::number(std::nearbyint(time), 'f', 0));
}

} // namespace

void TForm1::ShowResults() {
    // Every text is formed before any is shown, so that an overflow in one leaves all five
    // labels as they were.
    const QString range = F(model::Checked(static_cast<long double>(model::Tmax) - model::Tmin));
    const QString drift = F(model::Checked(static_cast<long double>(model::T) - model::Tbeg));
    lblHint->SetCaption(DayCount(model::t));
    lblRez->SetCaption(tr("Max_dT = %1 гр.С").arg(F(model::MaxDev)));
    lblAver_dTi->SetCaption(tr("Средн. dTi = %1 гр.С").arg(F(model::Rms)));
    // The names are crossed: the lower label lblDT shows the range and the upper lblMaxMin the
    // drift, although their captions at start say the opposite.
    lblDT->SetCaption(tr("Tmax - Tmin = %1 гр.С").arg(range));
    lblMaxMin->SetCaption(tr("Tend - Tbeg = %1 гр.С").arg(drift));
}

void TForm1::ResetResultLabels() {
    lblHint->SetCaption(DayCount(0));
    lblRez->SetCaption(tr("Max_dT = "));
    lblAver_dTi->SetCaption(tr("Средн. dTi = "));
}
