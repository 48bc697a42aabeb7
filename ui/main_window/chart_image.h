#pragma once
// The chart's background: the month's picture, stretched over the whole widget. On a
// high-density screen the picture is best given at PictureSize(), so that it is drawn at the
// screen's density rather than enlarged.

#include <QImage>
#include <QWidget>

namespace ui {

class ChartImage : public QWidget {
    Q_OBJECT
public:
    explicit ChartImage(QWidget* parent);

    const QImage& Picture() const { return picture_; }
    // The size in the screen's pixels at which a picture shows pixel for pixel: the widget's
    // size at 1×, twice it on a 2× screen.
    QSize PictureSize() const;
    // Shows `picture` stretched to the widget's size, proportions not kept. The curves over the
    // old picture belong to it, so PictureChanged tells the chart to wipe them.
    void SetPicture(const QImage& picture);

signals:
    void PictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace ui
