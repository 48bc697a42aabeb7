#pragma once
// Keeps a set of controls disabled while a command runs and enables them again however the
// command ends, an error included.

#include <QWidget>

#include <initializer_list>
#include <vector>

namespace ui {

class DisabledWhile {
public:
    // Disables the widgets in the order given.
    explicit DisabledWhile(std::initializer_list<QWidget*> widgets) : widgets_(widgets) {
        for (QWidget* widget : widgets_)
            widget->setEnabled(false);
    }
    ~DisabledWhile() {
        for (QWidget* widget : widgets_)
            widget->setEnabled(true);
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    std::vector<QWidget*> widgets_;
};

} // namespace ui
