#pragma once
// A chart of the overview as a figure for a report: the caption (station, place, month or year,
// method, step, parameters) above the chart as shown, to PNG at the screen's density or to SVG.

#include <QByteArray>
#include <QImage>
#include <QString>

class QChartView;

namespace ui::overview {

// The chart as the view shows it, with the caption's lines above it, in the screen's pixels.
QImage PlotPicture(QChartView& view, const QString& caption);

// The same as SVG: lines and texts as vectors, the caption's first line as the document's title.
QByteArray PlotSvg(QChartView& view, const QString& caption);

} // namespace ui::overview
