#include "guide_window.h"

#include "guide_text.h"
#include "window_keys.h"

#include <QAction>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr QSize kGuideSize(640, 600);
}

GuideWindow::GuideWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("GuideWindow");
    setWindowTitle(tr("Руководство"));
    text_ = new QTextBrowser(this);
    text_->setObjectName("GuideText");
    text_->setOpenLinks(false);
    text_->setHtml(GuideHtml());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(kGuideSize);
}

GuideWindow* ShowGuide(QWidget& owner) {
    auto* guide = owner.findChild<GuideWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guide) guide = new GuideWindow(&owner);
    guide->show();
    guide->raise();
    guide->activateWindow();
    return guide;
}

QAction* MakeGuideAction(QWidget& owner) {
    auto* action = new QAction(GuideWindow::tr("Руководство"), &owner);
    action->setObjectName("actGuide");
    action->setShortcut(GuideKey());
    owner.addAction(action);
    QObject::connect(action, &QAction::triggered, &owner, [&owner] { ShowGuide(owner); });
    return action;
}

} // namespace ui
