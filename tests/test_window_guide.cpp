// The guide window ("Руководство", F1): beside the main window, read-only, one per window,
// describing the whole program and listing every key of the window.

#include "auto_size_label.h"
#include "chart_export.h"
#include "guide_window.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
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
    void everyKeyOfTheWindow();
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

// The keys the guide promises, and every key a command of the window answers to, named as the
// system names them: a key added to the window without its line in the guide fails here.
void TestWindowGuide::everyKeyOfTheWindow() {
    TForm1& form = *fixture->form;
    form.actGuide->trigger();
    const QString guide = GuideText();
    QStringList keys{"Ctrl+O",       "Ctrl+N",
                     "Ctrl+T",       "Ctrl+S",
                     "Ctrl+Shift+S", "Ctrl+C",
                     "F1",           QKeySequence(Qt::Key_Menu).toString(QKeySequence::NativeText)};
    for (const QAction* action : form.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
    for (const QString& key : keys)
        QVERIFY2(guide.contains(key), qPrintable(key));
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
