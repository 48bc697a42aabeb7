#include "plot_view.h"

#include "plots.h"

#include <QAbstractAxis>
#include <QChart>
#include <QCursor>
#include <QLocale>
#include <QMouseEvent>
#include <QToolTip>
#include <QXYSeries>

namespace ui::overview {

PlotView::PlotView(QWidget* parent) : QChartView(parent) {
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
    // The keyboard passes over the chart: what it shows is in the table and the figures.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
}

void PlotView::Show(QChart* chart) {
    QChart* previous = this->chart();
    setChart(chart);
    delete previous;
    FitLegend(chart, width());
    for (QAbstractSeries* series : chart->series()) {
        auto* xy = qobject_cast<QXYSeries*>(series);
        if (!xy) continue;
        connect(xy, &QXYSeries::hovered, this, [this, xy](const QPointF& point, bool state) {
            if (!state) {
                QToolTip::hideText();
                return;
            }
            lastHover_ = HoverText(*xy, point);
            QToolTip::showText(QCursor::pos(), lastHover_, this);
        });
    }
}

void PlotView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    if (chart()) FitLegend(chart(), width());
}

void PlotView::ResetZoom() {
    chart()->zoomReset();
}

bool PlotView::Zoomed() const {
    return chart() && chart()->isZoomed();
}

QString PlotView::HoverText(QXYSeries& series, QPointF point) {
    return PointText(series, point);
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
    // QChartView zooms out one step on a right click; the whole chart is what a user expects.
    if (event->button() == Qt::RightButton) {
        ResetZoom();
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

} // namespace ui::overview
