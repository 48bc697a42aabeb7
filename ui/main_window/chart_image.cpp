// The chart's background.
#include "chart_image.h"

#include <QPainter>

namespace ui {

ChartImage::ChartImage(QWidget* parent) : QWidget(parent) {}

QSize ChartImage::PictureSize() const {
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

void ChartImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
    emit PictureChanged();
}

void ChartImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

} // namespace ui
