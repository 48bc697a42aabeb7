// The overview's tab "Средние сутки месяца": the observed mean day of the month chosen with the
// three fits' courses, and its chart's caption with each fit's coefficients.

#include "overview_window.h"

#include "message_text.h"
#include "overview_parts.h"
#include "plot_view.h"
#include "table_text.h"

#include <QTabWidget>

namespace ui::overview {

// The plot is made without a parent because addTab hands it to the tab widget, which owns it from
// then on. It holds no chart until ShowDay gives it one.
void OverviewWindow::AddDayTab() {
    DayPlot = new PlotView;
    DayPlot->setObjectName("DayPlot");
    Tabs->addTab(DayPlot, OverviewWindow::tr("&Средние сутки месяца"));
}

void OverviewWindow::ShowDay() {
    // The exports build their chart with this same function, so screen and file come from the same
    // rows and month. Without rows it returns an empty chart, which clears the plot.
    DayPlot->Show(FigureChart(kDayTab));
}

QStringList OverviewWindow::DayCaption() const {
    const QLocale locale = TextLocale();
    const auto number = [](double value) { return NumberText(value, kShownDecimals); };
    const auto with = [&](const QString& name, double value, Quantity quantity) {
        return QStringLiteral("%1 = %2 %3").arg(name, number(value), QuantityUnit(quantity));
    };
    QStringList lines{StationTitle()};
    const QString step = StepText(step_);
    // Months count from 1 and rows from 0: month 1 reads rows_[0], month 12 reads rows_[11].
    // Nothing here checks for an empty table, so the caller must, as Caption does.
    const MonthRow& row = rows_[static_cast<std::size_t>(month_ - 1)];
    QStringList head{locale.standaloneMonthName(month_), step};
    // This kNight is shared by two of the methods, so it stands once in the head line; the third
    // fits its own and gives it in its own line below.
    if (row.status == MonthStatus::Fitted)
        head << OverviewWindow::tr("kNight месяца у Автоподбора и МНК: %1")
                    .arg(with(QStringLiteral("kNight"), row.kNight, Quantity::kNight));
    lines << head.join(QStringLiteral("; "));
    const auto fitLine = [&](Method method, const QStringList& values) {
        QString line =
            QStringLiteral("%1: %2").arg(MethodName(method), values.join(QStringLiteral("; ")));
        // A fit can have numbers and still count as no answer; its line then keeps the numbers and
        // ends with the reason.
        const QString reason = NoAnswer(row, method);
        if (!reason.isEmpty())
            line += QStringLiteral(" — ") + OverviewWindow::tr("нет ответа: %1").arg(reason);
        lines << line;
    };
    // A method without a result gets no line at all, so the caption may hold from none to three
    // fit lines.
    if (const auto& fit = row.automatic.result)
        fitLine(Method::Automatic, {with(QStringLiteral("kDay"), fit->kDay, Quantity::kDay),
                                    with(QStringLiteral("Rms"), fit->Rms, Quantity::Rms)});
    if (const auto& fit = row.leastSquares.result)
        fitLine(Method::LeastSquares,
                {with(QStringLiteral("kDay"), fit->kDay, Quantity::kDay),
                 with(QStringLiteral("TGround"), fit->TGround, Quantity::TGround),
                 with(QStringLiteral("Rms"), fit->Rms, Quantity::Rms)});
    if (const auto& fit = row.freeKNight.result)
        fitLine(Method::FreeKNight,
                {with(QStringLiteral("kDay"), fit->kDay, Quantity::kDay),
                 with(QStringLiteral("kNight"), fit->kNight, Quantity::kNight),
                 with(QStringLiteral("TGround"), fit->TGround, Quantity::TGround),
                 with(QStringLiteral("Rms"), fit->Rms, Quantity::Rms)});
    if (row.status == MonthStatus::NoSun)
        lines << OverviewWindow::tr("Солнце не восходит: подбора нет");
    if (row.status == MonthStatus::NoData) lines << OverviewWindow::tr("Нет данных: подбора нет");
    return lines;
}

} // namespace ui::overview
