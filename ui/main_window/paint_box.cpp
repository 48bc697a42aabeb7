// The transparent drawing layer over the chart's picture.
#include "paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace ui {

PaintBox::PaintBox(QWidget* parent, QSize size) : QWidget(parent) {
    resize(size);
    const qreal ratio = devicePixelRatioF();
    curves_ = QImage(qRound(size.width() * ratio), qRound(size.height() * ratio),
                     QImage::Format_ARGB32_Premultiplied);
    curves_.setDevicePixelRatio(ratio);
    curves_.fill(Qt::transparent);
    // The box only shows curves; clicks belong to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintBox::SetPen(const QColor& color, int width) {
    penColor_ = color;
    penWidth_ = width;
}

void PaintBox::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void PaintBox::LineTo(int x, int y) {
    const QPoint to(x, y);
    {
        QPainter painter(&curves_);
        // Without antialiasing the curves keep their pure colours, which tells them apart from
        // the picture below.
        painter.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(penPos_, to);
    }
    penPos_ = to;
    update();
}

void PaintBox::Clear() {
    curves_.fill(Qt::transparent);
    update();
}

void PaintBox::SetCurves(const QImage& curves) {
    curves_ = curves;
    update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The source is in the image's own pixels.
    const QRect area = event->rect();
    const qreal ratio = curves_.devicePixelRatio();
    painter.drawImage(QRectF(area), curves_,
                      QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

} // namespace ui
