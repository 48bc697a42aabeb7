// The window on a screen too small for it (a 2× screen of 1920 × 1080 is 960 × 540 for the window).
#include "window_scroller.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

// The least a window may shrink to: a corner of the chart and the month list stay usable.
constexpr QSize kSmallest(240, 180);

} // namespace

WindowScroller::WindowScroller(QWidget& window, QSize content)
    : QObject(&window), window_(window), content_(content) {
    window_.installEventFilter(this);
    // The focus moved by the keyboard to a control out of sight brings it into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (Scrolling() && now && now != &window_ && window_.isAncestorOf(now) &&
            now != vertical_ && now != horizontal_)
            EnsureVisible(now);
    });
}

bool WindowScroller::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
            WatchScreen();
            Fit();
            break;
        case QEvent::Resize:
            if (Scrolling() && !placing_) Layout();
            break;
        case QEvent::Wheel:
            // A wheel turned over a control that does not take it (a label, the chart) scrolls.
            if (Scrolling()) {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                const QPoint steps = wheel->angleDelta() / 120 * 3 * 16;
                ScrollTo(offset_ - QPoint(wheel->angleDelta().x() ? steps.x() : 0,
                                          wheel->angleDelta().y() ? steps.y() : 0));
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowScroller::WatchScreen() {
    QWindow* handle = window_.windowHandle();
    if (!handle) return;
    if (handle != handle_) {
        handle_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this] {
            WatchScreen();
            Fit();
        });
    }
    QScreen* screen = handle->screen();
    if (screen == watched_) return;
    if (watched_) disconnect(watched_, nullptr, this, nullptr);
    watched_ = screen;
    if (watched_) connect(watched_, &QScreen::availableGeometryChanged, this, [this] { Fit(); });
}

void WindowScroller::Fit() {
    const QScreen* screen = window_.screen();
    if (!screen) return;
    const QWindow* handle = window_.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    if (room.width() >= content_.width() && room.height() >= content_.height()) {
        if (!Scrolling()) return;
        // Room enough again: the one fixed size, the controls where they belong, no bars.
        ScrollTo(QPoint());
        delete vertical_;
        delete horizontal_;
        vertical_ = horizontal_ = nullptr;
        window_.setFixedSize(content_);
        return;
    }
    if (!Scrolling()) {
        vertical_ = new QScrollBar(Qt::Vertical, &window_);
        vertical_->setObjectName("WindowVerticalBar");
        horizontal_ = new QScrollBar(Qt::Horizontal, &window_);
        horizontal_->setObjectName("WindowHorizontalBar");
        for (QScrollBar* bar : {vertical_, horizontal_}) {
            // The bars are for the mouse; the keyboard reaches every control through Tab.
            bar->setFocusPolicy(Qt::NoFocus);
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                ScrollTo({horizontal_->value(), vertical_->value()});
            });
        }
    }
    // Room for the controls and the bars they need beside them, as far as the screen has it.
    const int thickness =
        window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
    const QSize largest = content_ + QSize(thickness, thickness);
    const QSize wanted(content_.width() + (content_.height() > room.height() ? thickness : 0),
                       content_.height() + (content_.width() > room.width() ? thickness : 0));
    const QSize size = wanted.boundedTo(room).expandedTo(kSmallest);
    placing_ = true;
    window_.setMinimumSize(kSmallest);
    window_.setMaximumSize(largest);
    window_.resize(size);
    placing_ = false;
    // A window placed partly off the screen comes back onto it.
    const QRect available = screen->availableGeometry();
    QPoint at = window_.pos();
    at.setX(std::clamp(at.x(), available.left(),
                       std::max(available.left(), available.right() - size.width())));
    at.setY(std::clamp(at.y(), available.top(),
                       std::max(available.top(), available.bottom() - size.height())));
    if (at != window_.pos()) window_.move(at);
    Layout();
}

void WindowScroller::Layout() {
    const int thickness =
        window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
    const QSize view = window_.size();
    bool needV = content_.height() > view.height();
    bool needH = content_.width() > view.width() - (needV ? thickness : 0);
    needV = content_.height() > view.height() - (needH ? thickness : 0);
    const QSize area(view.width() - (needV ? thickness : 0),
                     view.height() - (needH ? thickness : 0));
    vertical_->setVisible(needV);
    horizontal_->setVisible(needH);
    vertical_->setGeometry(area.width(), 0, thickness, area.height());
    horizontal_->setGeometry(0, area.height(), area.width(), thickness);
    const QSignalBlocker blockV(vertical_), blockH(horizontal_);
    vertical_->setRange(0, std::max(0, content_.height() - area.height()));
    vertical_->setPageStep(area.height());
    vertical_->setSingleStep(16);
    horizontal_->setRange(0, std::max(0, content_.width() - area.width()));
    horizontal_->setPageStep(area.width());
    horizontal_->setSingleStep(16);
    ScrollTo(offset_);
    vertical_->raise();
    horizontal_->raise();
}

void WindowScroller::ScrollTo(QPoint offset) {
    if (!Scrolling()) return;
    offset = {std::clamp(offset.x(), 0, horizontal_->maximum()),
              std::clamp(offset.y(), 0, vertical_->maximum())};
    {
        const QSignalBlocker blockV(vertical_), blockH(horizontal_);
        vertical_->setValue(offset.y());
        horizontal_->setValue(offset.x());
    }
    if (offset == offset_) return;
    const QPoint by = offset_ - offset;
    offset_ = offset;
    // Every control moves; the bars stay at the window's edges.
    const QRect verticalAt = vertical_->geometry();
    const QRect horizontalAt = horizontal_->geometry();
    window_.scroll(by.x(), by.y());
    vertical_->setGeometry(verticalAt);
    horizontal_->setGeometry(horizontalAt);
}

void WindowScroller::EnsureVisible(QWidget* child) {
    // The control's place in the content, whatever it is nested in.
    const QRect at(child->mapTo(&window_, QPoint()) + offset_, child->size());
    const QSize area(window_.width() - (vertical_->isVisible() ? vertical_->width() : 0),
                     window_.height() - (horizontal_->isVisible() ? horizontal_->height() : 0));
    QPoint offset = offset_;
    if (at.right() >= offset.x() + area.width()) offset.setX(at.right() + 1 - area.width());
    if (at.left() < offset.x()) offset.setX(at.left());
    if (at.bottom() >= offset.y() + area.height()) offset.setY(at.bottom() + 1 - area.height());
    if (at.top() < offset.y()) offset.setY(at.top());
    ScrollTo(offset);
}

} // namespace ui
