#pragma once
// The guide window ("Руководство", F1): a read-only text beside the main window, which stays
// usable while it is open. There is one guide per main window; asking again brings it forward.

#include <QWidget>

class QAction;
class QTextBrowser;

namespace ui {

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, closed and destroyed with `owner`.
    explicit GuideWindow(QWidget* owner);

    QTextBrowser* Text() const { return text_; }

private:
    QTextBrowser* text_;
};

// Shows the guide of `owner`, made the first time, and brings it forward.
GuideWindow* ShowGuide(QWidget& owner);

// The command "Руководство" with its key F1, answered anywhere in `owner`.
QAction* MakeGuideAction(QWidget& owner);

} // namespace ui
