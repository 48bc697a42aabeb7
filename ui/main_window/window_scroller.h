#pragma once
// The window on a screen too small for it (a 2× screen of 1920 × 1080 is 960 × 540 for the
// window): rather than reaching below the screen's edge, where its parameter fields would be out
// of reach, the window becomes as large as the screen allows and its controls scroll under two
// scroll bars, by the bars, the mouse wheel and the keyboard's focus. On a screen with room for
// it, nothing changes: the window keeps its one fixed size and has no scroll bar at all.

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QScreen;
class QWidget;
class QWindow;

namespace ui {

class WindowScroller : public QObject {
    Q_OBJECT
public:
    // Watches `window`, whose controls take `content` at 1×.
    WindowScroller(QWidget& window, QSize content);

    // Whether the window is smaller than its controls now.
    bool Scrolling() const { return vertical_ != nullptr; }
    QScrollBar* VerticalBar() const { return vertical_; }
    QScrollBar* HorizontalBar() const { return horizontal_; }
    // How far the controls are scrolled: the content's point at the window's top left.
    QPoint Offset() const { return offset_; }

    // Fits the window to the room its screen has; done when it is shown and when its screen or
    // the screen's room changes.
    void Fit();
    // Scrolls so that `child`, one of the window's controls, is in sight.
    void EnsureVisible(QWidget* child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchScreen();
    void Layout();
    void ScrollTo(QPoint offset);

    QWidget& window_;
    QSize content_;
    QWindow* handle_ = nullptr;
    QScreen* watched_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QPoint offset_;
    bool placing_ = false;
};

} // namespace ui
