/*
 * Draws a chart view and its caption into one figure, as a raster image or as SVG. Both exports
 * measure the wrapped caption first, size the picture from that rectangle and hand a painter to
 * the same drawing routine, so the formats share one layout. The size worked out in each export
 * and the offsets in the drawing routine must change together.
 */
#include "plot_export.h"

#include <QBuffer>
#include <QChartView>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgGenerator>

namespace ui::overview {
namespace {

constexpr int kMargin = 8; // pixels around the caption

// Room for the caption's lines, wrapped to the chart's width.
QRect CaptionRect(const QFont& font, const QString& caption, int width) {
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(QRect(kMargin, kMargin, width - 2 * kMargin, 10000),
                                              Qt::TextWordWrap, caption);
    // QRect::bottom() is top + height - 1: a caption 30 pixels high ends at 37, the chart starts
    // at 37 + 8 = 45, and a view 400 high gives a figure of 445.
    return QRect(kMargin, kMargin, width - 2 * kMargin, bounds.height());
}

// Paints the caption and the chart under it; returns nothing, the painter's device holds it.
void Paint(QPainter& painter, QChartView& view, const QString& caption, const QRect& captionRect) {
    painter.fillRect(QRect(0, 0, view.width(), captionRect.bottom() + kMargin + view.height()),
                     Qt::white);
    painter.setFont(view.font());
    painter.setPen(Qt::black);
    painter.drawText(captionRect, Qt::TextWordWrap, caption);
    const QRectF target(0, captionRect.bottom() + kMargin, view.width(), view.height());
    view.render(&painter, target, view.viewport()->rect());
}

} // namespace

QImage PlotPicture(QChartView& view, const QString& caption) {
    const QRect captionRect = CaptionRect(view.font(), caption, view.width());
    const QSize size(view.width(), captionRect.bottom() + kMargin + view.height());
    const qreal ratio = view.devicePixelRatioF();
    // Allocated in device pixels; the ratio set next lets Paint keep to the view's logical units.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint(painter, view, caption, captionRect);
    return image;
}

QByteArray PlotSvg(QChartView& view, const QString& caption) {
    const QRect captionRect = CaptionRect(view.font(), caption, view.width());
    const QSize size(view.width(), captionRect.bottom() + kMargin + view.height());
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(caption.section(u'\n', 0, 0));
    generator.setDescription(caption);
    {
        // The generator completes the document when its painter ends, so this scope must close
        // before svg is returned.
        QPainter painter(&generator);
        Paint(painter, view, caption, captionRect);
    }
    return svg;
}

} // namespace ui::overview
