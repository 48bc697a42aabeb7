#pragma once
// The chart's background: the month's picture, stretched over the whole widget.

#include <QImage>
#include <QWidget>

namespace ui {

class ChartImage : public QWidget {
    Q_OBJECT
public:
    explicit ChartImage(QWidget* parent);

    const QImage& Picture() const { return picture_; }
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
