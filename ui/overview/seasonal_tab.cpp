// The overview's tab "Ход по месяцам": one quantity of the three fits through the year, chosen
// in its list, and its chart's caption.

#include "overview_window.h"

#include "overview_parts.h"
#include "plot_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui::overview {

// The page is created without a parent because Tabs->addTab takes it over, and the layouts then
// own their children. The list carries each Quantity as an int in the item data, so the choice can
// be read back without parsing the translated title.
void OverviewWindow::AddSeasonalTab() {
    auto* seasonal = new QWidget;
    cbQuantity = new QComboBox(seasonal);
    cbQuantity->setObjectName("cbQuantity");
    for (Quantity quantity : kQuantities)
        cbQuantity->addItem(QuantityTitle(quantity), static_cast<int>(quantity));
    SeasonalPlot = new PlotView(seasonal);
    SeasonalPlot->setObjectName("SeasonalPlot");
    auto* seasonalChoice = new QHBoxLayout;
    seasonalChoice->addWidget(LabelFor(OverviewWindow::tr("&Величина:"), cbQuantity));
    seasonalChoice->addWidget(cbQuantity);
    seasonalChoice->addStretch(1);
    auto* seasonalLayout = new QVBoxLayout(seasonal);
    seasonalLayout->addLayout(seasonalChoice);
    seasonalLayout->addWidget(SeasonalPlot, 1);
    Tabs->addTab(seasonal, OverviewWindow::tr("&Ход по месяцам"));
    // Connected only after the list is filled: the first addItem moves the current index from -1
    // to 0, which would otherwise ask for a chart while the tab is still being built.
    connect(cbQuantity, &QComboBox::currentIndexChanged, this, [this] { ShowSeasonal(); });
}

void OverviewWindow::ShowSeasonal() {
    SeasonalPlot->Show(FigureChart(kSeasonalTab));
}

QStringList OverviewWindow::SeasonalCaption() const {
    QStringList lines{StationTitle()};
    const QString step = StepText(step_);
    QStringList methods;
    for (Method method : kMethods)
        methods << MethodName(method);
    // The four strings go into one arg call, which fills all the places in a single pass, so a
    // percent sign inside a title is not taken for another place.
    lines << QStringLiteral("%1: %2; %3; %4")
                 .arg(OverviewWindow::tr("Год по месяцам"), cbQuantity->currentText(),
                      methods.join(QStringLiteral("; ")), step);
    lines << OverviewWindow::tr(
        "Автоподбор и МНК — при kNight месяца; пустые значки — подбор без ответа");
    return lines;
}

} // namespace ui::overview
