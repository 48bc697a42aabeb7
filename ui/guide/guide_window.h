#pragma once
// The guide window ("Руководство", F1): a read-only text beside the main window, which stays
// usable while it is open. There is one guide per main window; asking again brings it forward.
// Its first page is the guide in the user's language, with every key of every window; the
// pages after it are the user's guide in docs/ (the window, stations and records, the command
// line, the model, Python), built into the program, their links between each other followed.

#include <QWidget>

class QAction;
class QKeyEvent;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace ui {

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, closed and destroyed with `owner`.
    explicit GuideWindow(QWidget* owner);

    QTextBrowser* Text() const { return text_; }
    // The pages: the guide first, then the docs pages by their titles.
    QListWidget* Pages() const { return pages_; }

    // Shows page `name` ("" for the guide, else a docs file such as "stations.md") at `anchor`.
    void ShowPage(const QString& name, const QString& anchor = QString());

    // Puts the window beside `owner` on its screen: right of it where there is room, else left,
    // else on the side with more room, narrowed to it down to a readable width.
    void PlaceBeside(const QWidget& owner);

protected:
    // Esc closes the guide.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowLink(const QUrl& link);

    QListWidget* pages_;
    QTextBrowser* text_;
};

// The docs pages the guide shows, in their order: file names under docs/.
QStringList GuidePages();

// Shows the guide of `owner`, made and placed beside it the first time, and brings it forward.
GuideWindow* ShowGuide(QWidget& owner);

// The command "Руководство" with its key F1, answered anywhere in `owner`.
QAction* MakeGuideAction(QWidget& owner);

} // namespace ui
