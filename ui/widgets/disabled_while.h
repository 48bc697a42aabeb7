#pragma once
// Keeps a set of controls disabled while a command runs and enables them again however the
// command ends, an error included. The keyboard focus comes back where it was: disabling the
// focused button moves the focus on to the next control (the month list, where the next arrow
// key would choose another month and wipe the day just drawn).

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace ui {

class DisabledWhile {
public:
    // Disables the widgets in the order given.
    explicit DisabledWhile(std::initializer_list<QWidget*> widgets) : widgets_(widgets) {
        if (!widgets_.empty()) focus_ = widgets_.front()->window()->focusWidget();
        for (QWidget* widget : widgets_)
            widget->setEnabled(false);
    }
    ~DisabledWhile() {
        for (QWidget* widget : widgets_)
            widget->setEnabled(true);
        if (focus_ && focus_->isEnabled() && focus_->isVisibleTo(focus_->window()) &&
            focus_->window()->focusWidget() != focus_)
            focus_->setFocus(Qt::OtherFocusReason);
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    std::vector<QWidget*> widgets_;
    QPointer<QWidget> focus_; // the window's focus as the command began
};

} // namespace ui
