#pragma once
// The transparent drawing layer over the chart's picture. Curves are drawn into an image that
// the widget keeps, so a repaint of the window (another window passing over it, the window
// restored from the taskbar) shows them again; only Clear wipes them. The image has the screen's
// density: on a 2× screen a curve is drawn with twice the pixels, its edges as sharp as at 1×.

#include "chart_scale.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace ui {

class PaintBox : public QWidget {
    Q_OBJECT
public:
    PaintBox(QWidget* parent, QSize size);

    // The pen of the following lines: colour and width in pixels.
    void SetPen(const QColor& color, int width);
    // Moves the pen without drawing.
    void MoveTo(int x, int y);
    // Draws a line from the pen's position to (x, y), which becomes the pen's position. Parts
    // outside the box are cut off.
    void LineTo(int x, int y);
    // Wipes every curve: the picture below shows bare again.
    void Clear();
    // Puts back curves taken from Curves() earlier, on a box of the same size.
    void SetCurves(const QImage& curves);

    // The temperatures of the chart's top and bottom rows: the scale of the station shown.
    const chart::TemperatureScale& Scale() const { return scale_; }
    void SetScale(const chart::TemperatureScale& scale) { scale_ = scale; }

    // The curves drawn so far, transparent where nothing was drawn, in the screen's pixels (its
    // devicePixelRatio is the screen's).
    const QImage& Curves() const { return curves_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage curves_;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    QPoint penPos_;
    chart::TemperatureScale scale_ = chart::kBuiltInScale;
};

} // namespace ui
