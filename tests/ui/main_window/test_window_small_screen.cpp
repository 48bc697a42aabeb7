// The window at 2× on a screen too small for it (run with QT_SCALE_FACTOR=2 on a screen of
// 1920 × 1080 device pixels, 960 × 540 for the window): the window fits the screen and every
// control stays within reach, by the keyboard, the scroll bars and the wheel.

#include "auto_size_label.h"
#include "paint_box.h"
#include "window_fixture.h"
#include "window_scroller.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

// The part of the window the controls show in: the window without its scroll bars.
QRect Area(TForm1& form) {
    const ui::WindowScroller& scroller = *form.Scroller;
    return {0, 0,
            form.width() -
                (scroller.VerticalBar()->isVisible() ? scroller.VerticalBar()->width() : 0),
            form.height() -
                (scroller.HorizontalBar()->isVisible() ? scroller.HorizontalBar()->height() : 0)};
}

QRect InWindow(TForm1& form, const QWidget* control) {
    return {control->mapTo(&form, QPoint()), control->size()};
}

} // namespace

class TestWindowSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.emplace();
        QVERIFY(StartUp(*fixture->form));
        fixture->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture->form.get()));
    }
    void cleanup() { fixture.reset(); }

    void fitsTheScreen();
    void everyControlReachedByTheKeyboard();
    void scrolledByTheBarsAndTheWheel();
    void commandsWorkScrolled();

private:
    std::optional<WindowFixture> fixture;
};

// The window is no larger than the screen's room and scrolls; its controls keep their layout
// and sizes, only moved together.
void TestWindowSmallScreen::fitsTheScreen() {
    TForm1& form = *fixture->form;
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    const QRect room = form.screen()->availableGeometry();
    QCOMPARE(room.size(), QSize(960, 540));
    QVERIFY(form.Scroller->Scrolling());
    QVERIFY(form.frameGeometry().height() <= room.height());
    QVERIFY(form.frameGeometry().width() <= room.width());
    QVERIFY(room.contains(form.frameGeometry()));
    QVERIFY(form.Scroller->VerticalBar()->isVisible());
    QVERIFY(!form.Scroller->HorizontalBar()->isVisible());
    QCOMPARE(form.btnCalc->size(), QSize(153, 25));
    QCOMPARE(InWindow(form, form.btnCalc).topLeft() - InWindow(form, form.btnRefresh).topLeft(),
             QPoint(0, 32));
}

// Tab through the window: each control the focus reaches is in sight, the parameter fields at
// the bottom among them.
void TestWindowSmallScreen::everyControlReachedByTheKeyboard() {
    TForm1& form = *fixture->form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QList<QWidget*> controls{form.btnRefresh, form.btnCalc,      form.ListBox1, form.edT0,
                                   form.edNight,    form.edDay,        form.edT,      form.edDt,
                                   form.Button1,    form.btnAutoPodbor};
    for (QWidget* control : controls) {
        control->setFocus(Qt::TabFocusReason);
        QVERIFY2(Area(form).contains(InWindow(form, control)), qPrintable(control->objectName()));
    }
    form.btnRefresh->setFocus();
    QList<QWidget*> reached;
    for (int i = 0; i < 12 && reached.size() < controls.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (controls.contains(now) && !reached.contains(now)) {
            reached << now;
            QVERIFY2(Area(form).contains(InWindow(form, now)), qPrintable(now->objectName()));
        }
    }
    QVERIFY(reached.contains(form.edDt));
    QVERIFY(reached.contains(form.edT0));
}

// The bars reach the window's far corner; the wheel over the chart scrolls too.
void TestWindowSmallScreen::scrolledByTheBarsAndTheWheel() {
    TForm1& form = *fixture->form;
    QScrollBar& bar = *form.Scroller->VerticalBar();
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 599 - Area(form).height());
    bar.setValue(bar.maximum());
    QCOMPARE(form.Scroller->Offset(), QPoint(0, bar.maximum()));
    QVERIFY(Area(form).contains(InWindow(form, form.GroupBox1)));
    QCOMPARE(InWindow(form, form.GroupBox1).bottom(), 520 + 73 - 1 - bar.maximum());

    bar.setValue(0);
    QCOMPARE(InWindow(form, form.btnCalc).topLeft(), QPoint(528, 328));
    QWheelEvent down(QPointF(100, 100), form.mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // As the window gets it from a chart or a label that takes no wheel.
    QApplication::sendEvent(&form, &down);
    QVERIFY(bar.value() > 0);
    QCOMPARE(InWindow(form, form.btnCalc).top(), 328 - bar.value());
}

// A day drawn and a field typed into with the window scrolled: the commands act as ever.
void TestWindowSmallScreen::commandsWorkScrolled() {
    TForm1& form = *fixture->form;
    form.Scroller->VerticalBar()->setValue(form.Scroller->VerticalBar()->maximum());
    form.edDt->setText("5");
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(fixture->errors.isEmpty());
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
    QVERIFY(Count(form.PaintBox1->Curves(), kRed) > 0);
}

QTEST_MAIN(TestWindowSmallScreen)
#include "test_window_small_screen.moc"
