// The guide window ("Руководство", F1).
#include "guide_window.h"

#include "guide_text.h"
#include "window_keys.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

// The size the window is created with and also the largest PlaceBeside gives it, without the
// window manager's frame.
constexpr QSize kGuideSize(640, 600);
// Narrower than this, the guide's lines break too often to read; it then goes over the window.
constexpr int kNarrowest = 360;
constexpr int kPageListWidth = 170;

const QString kDocsPrefix = QStringLiteral(":/docs/");

// The title of a docs page: its first line, "# Title".
QString PageTitle(const QString& markdown) {
    // "# Stations" gives "Stations"; a first line without "#" is taken as it is. Empty text gives
    // an empty title, by which the constructor recognises a page it could not read.
    const QString first = markdown.section(u'\n', 0, 0).trimmed();
    return first.startsWith(u'#') ? first.mid(1).trimmed() : first;
}

QString ReadPage(const QString& name) {
    // A page that cannot be opened gives empty text instead of an error.
    QFile file(kDocsPrefix + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QStringList GuidePages() {
    // Sets the order of the list and also which links FollowLink treats as pages of the guide. A
    // name added here needs its file under kDocsPrefix, or the page gets no list entry.
    return {QStringLiteral("window.md"), QStringLiteral("stations.md"),
            QStringLiteral("command-line.md"), QStringLiteral("model.md"),
            QStringLiteral("python.md")};
}

GuideWindow::GuideWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("GuideWindow");
    setWindowTitle(tr("Руководство"));
    pages_ = new QListWidget(this);
    pages_->setObjectName("GuidePages");
    pages_->setAccessibleName(tr("Страницы руководства"));
    pages_->setMaximumWidth(kPageListWidth);
    auto* guide = new QListWidgetItem(tr("Руководство"), pages_);
    // The empty name stands for the guide itself; ShowPage finds the row and chooses the content
    // by it.
    guide->setData(Qt::UserRole, QString());
    for (const QString& name : GuidePages()) {
        const QString title = PageTitle(ReadPage(name));
        if (title.isEmpty()) continue;
        auto* item = new QListWidgetItem(title, pages_);
        item->setData(Qt::UserRole, name);
        // The user's guide beyond the first page is written in English.
        item->setToolTip(tr("Страница руководства пользователя (по-английски): %1").arg(name));
    }
    text_ = new QTextBrowser(this);
    text_->setObjectName("GuideText");
    // Keeps the browser from loading a clicked link itself; FollowLink decides instead.
    text_->setOpenLinks(false);
    text_->setAccessibleName(tr("Текст руководства"));
    connect(text_, &QTextBrowser::anchorClicked, this, &GuideWindow::FollowLink);
    connect(pages_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) ShowPage(item->data(Qt::UserRole).toString());
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pages_);
    layout->addWidget(text_, 1);
    setTabOrder(pages_, text_);
    // Comes after the connection and after text_ exists, because this selection is what loads the
    // first page.
    pages_->setCurrentRow(0);
    resize(kGuideSize);
}

void GuideWindow::keyPressEvent(QKeyEvent* event) {
    // Whatever has the focus passes on a key it does not take.
    if (QKeySequence(event->keyCombination()) == CloseGuideKey()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GuideWindow::ShowPage(const QString& name, const QString& anchor) {
    {
        // Without the blocker, selecting the row would call ShowPage again through
        // currentItemChanged and load the page twice.
        const QSignalBlocker block(pages_);
        for (int i = 0; i < pages_->count(); ++i)
            if (pages_->item(i)->data(Qt::UserRole).toString() == name) pages_->setCurrentRow(i);
    }
    if (name.isEmpty())
        text_->setHtml(GuideHtml());
    else
        text_->setMarkdown(ReadPage(name));
    // Only after the page is loaded, since the anchor is looked up in the current document.
    if (!anchor.isEmpty()) text_->scrollToAnchor(anchor);
}

void GuideWindow::FollowLink(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty()) {
        text_->scrollToAnchor(link.fragment());
        return;
    }
    // Another page of the guide, as the pages link each other: "stations.md#section".
    const QString page = link.path().section(u'/', -1);
    // Only the last part of the path counts, so "docs/stations.md" also leads to stations.md. A
    // relative link to anything else does nothing.
    if (link.isRelative() && GuidePages().contains(page)) {
        ShowPage(page, link.fragment());
        return;
    }
    if (!link.isRelative()) QDesktopServices::openUrl(link);
}

void GuideWindow::PlaceBeside(const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QRect beside = owner.frameGeometry();
    // The frame the window manager adds, as the owner has it.
    const QMargins frame(
        owner.geometry().left() - beside.left(), owner.geometry().top() - beside.top(),
        beside.right() - owner.geometry().right(), beside.bottom() - owner.geometry().bottom());
    // Width left for the contents once both side frames are taken off. With the screen's right
    // edge at 1919, the owner's at 999 and frames of 1, that is 918.
    const int rightRoom = room.right() - beside.right() - frame.left() - frame.right();
    const int leftRoom = beside.left() - room.left() - frame.left() - frame.right();
    const int height = std::min(kGuideSize.height(), room.height() - frame.top() - frame.bottom());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. The frame's top is added because setGeometry places the contents, not the frame.
    const int top = std::clamp(beside.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - height - frame.top() -
                                                        frame.bottom())) +
                    frame.top();
    int width = kGuideSize.width();
    int left;
    // The right side wins with 360 or more, or when the left has no more room. With 300 on the
    // right and 500 on the left, the guide goes left, 500 wide.
    if (rightRoom >= std::min(width, kNarrowest) || rightRoom >= leftRoom) {
        width = std::clamp(rightRoom, kNarrowest, kGuideSize.width());
        // If even the narrowest width does not fit, the second value wins and the guide overlaps
        // the owner instead of leaving the screen.
        left =
            std::min(beside.right() + 1 + frame.left(), room.right() + 1 - width - frame.right());
    } else {
        width = std::clamp(leftRoom, kNarrowest, kGuideSize.width());
        left = std::max(beside.left() - width - frame.right(), room.left() + frame.left());
    }
    setGeometry(left, top, width, height);
}

GuideWindow* ShowGuide(QWidget& owner) {
    // Closing only hides the guide, so a later call finds the same window, with its page and the
    // place the user moved it to.
    auto* guide = owner.findChild<GuideWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guide) {
        guide = new GuideWindow(&owner);
        guide->PlaceBeside(owner);
    }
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
