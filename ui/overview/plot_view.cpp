#include "plot_view.h"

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
}

void PlotView::Show(QChart* chart) {
    QChart* previous = this->chart();
    setChart(chart);
    delete previous;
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

void PlotView::ResetZoom() {
    chart()->zoomReset();
}

QString PlotView::HoverText(QXYSeries& series, QPointF point) {
    QString xTitle, yTitle;
    for (QAbstractAxis* axis : series.attachedAxes())
        (axis->orientation() == Qt::Horizontal ? xTitle : yTitle) = axis->titleText();
    const QLocale locale;
    return QStringLiteral("%1\n%2: %3\n%4: %5")
        .arg(series.name(), xTitle, locale.toString(point.x(), 'f', 2), yTitle,
             locale.toString(point.y(), 'f', 3));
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
