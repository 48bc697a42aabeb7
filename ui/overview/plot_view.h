#pragma once
// A chart of the overview on screen: a rubber band zooms into the rectangle drawn with the left
// button, the right button (or "Сбросить масштаб") shows the whole chart again, and resting the
// pointer on a point shows its values.

#include <QChartView>
#include <QString>

class QXYSeries;

namespace ui::overview {

class PlotView : public QChartView {
    Q_OBJECT
public:
    explicit PlotView(QWidget* parent = nullptr);

    // Takes `chart` in place of the one shown (deleting it) and connects the values shown on
    // hover to each of its series. The zoom starts over.
    void Show(QChart* chart);
    // The whole chart again.
    void ResetZoom();
    bool Zoomed() const;

    // What the pointer's point shows: the series, the month or hour and the value with their
    // axes' titles, and why a fit is no answer (PointText).
    static QString HoverText(QXYSeries& series, QPointF point);
    // The text shown on the last hover, for a reader who missed the tool tip.
    QString LastHover() const { return lastHover_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString lastHover_;
};

} // namespace ui::overview
