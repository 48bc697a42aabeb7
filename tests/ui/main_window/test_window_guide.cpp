// The guide window ("Руководство", F1): beside the main window, read-only, one per window,
// describing the whole program, listing every key of every window, and showing the user's guide
// in docs/ page by page. Run on a screen of 1920 × 1080, which has room beside the window.

#include "auto_size_label.h"
#include "chart_export.h"
#include "guide_window.h"
#include "overview_window.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include <optional>

class TestWindowGuide : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.emplace();
        QVERIFY(StartUp(*fixture->form));
        fixture->form->show();
        QVERIFY(QTest::qWaitForWindowActive(fixture->form.get()));
    }
    void cleanup() { fixture.reset(); }

    void f1OpensOneGuide();
    void fromTheChartsMenu();
    void sections_data();
    void sections();
    void everyKeyOfEveryWindow();
    void sameKeysSameCommands();
    void openedBesideTheWindow();
    void docsPages();
    void closedWithTheWindow();

private:
    ui::GuideWindow* Guide() { return fixture->form->findChild<ui::GuideWindow*>(); }
    QString GuideText() { return Guide()->Text()->toPlainText(); }

    std::optional<WindowFixture> fixture;
};

// A window of its own that leaves the main window usable; F1 again brings the same one forward.
void TestWindowGuide::f1OpensOneGuide() {
    TForm1& form = *fixture->form;
    QVERIFY(!Guide());
    QTest::keyClick(&form, Qt::Key_F1);
    ui::GuideWindow* guide = Guide();
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    QVERIFY(guide->isWindow());
    QCOMPARE(guide->windowTitle(), QString("Руководство"));
    QVERIFY(guide->Text()->isReadOnly());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(form.isEnabled());
    QTest::mouseClick(form.btnCalc, Qt::LeftButton); // the main window goes on working
    QVERIFY(fixture->errors.isEmpty());
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));

    guide->close();
    form.activateWindow();
    QTest::keyClick(&form, Qt::Key_F1);
    QCOMPARE(form.findChildren<ui::GuideWindow*>().size(), 1);
    QVERIFY(guide->isVisible());
    // The help text over the chart is a thing of its own and stays as it was.
    QVERIFY(form.Memo1->isHidden());
}

void TestWindowGuide::fromTheChartsMenu() {
    TForm1& form = *fixture->form;
    QVERIFY(form.Export->Menu()->actions().contains(form.actGuide));
    QCOMPARE(form.actGuide->text(), QString("Руководство"));
    form.actGuide->trigger();
    QVERIFY(Guide() && Guide()->isVisible());
}

void TestWindowGuide::sections_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("stations") << "Станции";
    QTest::newRow("recent stations") << "«Недавние станции»";
    QTest::newRow("the station dialog") << "Новая станция";
    QTest::newRow("both fits") << "методом наименьших квадратов";
    QTest::newRow("cancel") << "«Отмена»";
    QTest::newRow("the overview") << "Обзор станции";
    QTest::newRow("exports") << "SVG";
    QTest::newRow("the command line") << "diurnal-temp-cli fit --all";
    QTest::newRow("keys") << "Клавиши";
}

void TestWindowGuide::sections() {
    QFETCH(QString, text);
    fixture->form->actGuide->trigger();
    QVERIFY2(GuideText().contains(text), qPrintable(text));
}

// The keys the guide promises, and every key a command of the main window and of the overview
// answers to, named as the system names them: a key added to a window without its line in the
// guide fails here.
void TestWindowGuide::everyKeyOfEveryWindow() {
    TForm1& form = *fixture->form;
    form.actOverview->trigger();
    QVERIFY(fixture->errors.isEmpty());
    QVERIFY(form.Overview);
    form.actGuide->trigger();
    const QString guide = GuideText();
    QStringList keys{"Ctrl+O",       "Ctrl+N",
                     "Ctrl+T",       "Ctrl+S",
                     "Ctrl+Shift+S", "Ctrl+C",
                     "F1",           QKeySequence(Qt::Key_Menu).toString(QKeySequence::NativeText),
                     "Ctrl+0",       "F5",
                     "Esc",
                     "Alt+"};
    for (const QWidget* window :
         {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Overview)})
        for (const QAction* action : window->findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts())
                keys << key.toString(QKeySequence::NativeText);
    for (const QString& key : keys)
        QVERIFY2(guide.contains(key), qPrintable(key));
    for (const QString window : {"Главное окно", "Обзор станции", "Новая станция"})
        QVERIFY2(guide.contains(window), qPrintable(window));
}

// Ctrl+S saves the chart shown as a picture and Ctrl+Shift+S the numbers as CSV, in the main
// window and in the overview alike.
void TestWindowGuide::sameKeysSameCommands() {
    TForm1& form = *fixture->form;
    form.actOverview->trigger();
    QVERIFY(form.Overview);
    const auto answering = [](const QWidget& window, const QKeySequence& key) {
        QList<QAction*> found;
        // The actions a window answers keys with are the ones added to it.
        for (QAction* action : window.actions())
            if (action->shortcuts().contains(key)) found << action;
        return found;
    };
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    const QKeySequence saveCsv(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QCOMPARE(answering(form, save), QList<QAction*>{form.Export->SaveChartAction()});
    QCOMPARE(answering(*form.Overview, save), QList<QAction*>{form.Overview->actSaveFigure});
    QCOMPARE(answering(form, saveCsv), QList<QAction*>{form.Export->SaveCsvAction()});
    QCOMPARE(answering(*form.Overview, saveCsv), QList<QAction*>{form.Overview->actSaveCsv});
}

// The guide opens beside the main window, not over it, and wholly on the screen.
void TestWindowGuide::openedBesideTheWindow() {
    TForm1& form = *fixture->form;
    QTest::keyClick(&form, Qt::Key_F1);
    ui::GuideWindow* guide = Guide();
    QVERIFY(guide);
    QVERIFY(QTest::qWaitForWindowExposed(guide));
    const QRect room = form.screen()->availableGeometry();
    QVERIFY2(!guide->frameGeometry().intersects(form.frameGeometry()),
             qPrintable(QStringLiteral("%1 %2")
                            .arg(guide->frameGeometry().x())
                            .arg(form.frameGeometry().right())));
    QVERIFY(room.contains(guide->frameGeometry()));
    QVERIFY(guide->width() >= 360);
    QCOMPARE(guide->frameGeometry().top(), form.frameGeometry().top());
}

// The user's guide in docs/ page by page after the guide's own page, its links between pages
// followed; Esc closes the guide.
void TestWindowGuide::docsPages() {
    fixture->form->actGuide->trigger();
    ui::GuideWindow& guide = *Guide();
    QListWidget& pages = *guide.Pages();
    QCOMPARE(pages.count(), 1 + ui::GuidePages().size());
    QCOMPARE(pages.item(0)->text(), QString("Руководство"));
    QCOMPARE(pages.item(2)->text(), QString("Stations and records"));
    pages.setCurrentRow(2);
    QVERIFY2(GuideText().startsWith("Stations and records"), qPrintable(GuideText().left(80)));
    QVERIFY(GuideText().contains("Новая станция"));
    emit guide.Text()->anchorClicked(QUrl("command-line.md"));
    QCOMPARE(pages.currentRow(), 3);
    QVERIFY2(GuideText().startsWith("The command line"), qPrintable(GuideText().left(80)));
    pages.setCurrentRow(0);
    QVERIFY(GuideText().contains("Клавиши"));

    guide.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&guide));
    QTest::keyClick(&guide, Qt::Key_Escape);
    QVERIFY(!guide.isVisible());
}

void TestWindowGuide::closedWithTheWindow() {
    fixture->form->actGuide->trigger();
    const QPointer<ui::GuideWindow> guide = Guide();
    QVERIFY(guide);
    fixture.reset();
    QVERIFY(guide.isNull());
}

QTEST_MAIN(TestWindowGuide)
#include "test_window_guide.moc"
