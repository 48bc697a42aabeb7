// The window under the mouse and the keyboard: a right click in the month list, the Menu key,
// the table's shortcut, and where the focus is once a command has ended.

#include "chart_export.h"
#include "chart_image.h"
#include "list_box.h"
#include "paint_box.h"
#include "save_file_dialog.h"
#include "state.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// The named actions of the menu that pops up while `open` runs, the menu closed again; empty
// when none does. A menu with a loop of its own is read from inside that loop.
QStringList PoppedUpMenu(const std::function<void()>& open) {
    QStringList actions;
    bool seen = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || seen) return;
        seen = true;
        for (const QAction* action : menu->actions())
            if (!action->objectName().isEmpty()) actions << action->objectName();
        menu->close();
    });
    poll.start();
    open();
    QCoreApplication::processEvents();
    return actions;
}

// The Menu key as the system delivers it: a context menu event for the widget with the focus,
// at its text cursor, passed on to its parents while none answers.
void PressMenuKey(QWidget* focus) {
    const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &event);
}

bool Tick(TForm1& form) {
    return QTest::qWaitFor([&] { return !form.Timer1->Enabled(); });
}

} // namespace

class TestWindowInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void otherButtonsKeepTheMonth_data();
    void otherButtonsKeepTheMonth();
    void menuKey_data();
    void menuKey();
    void csvShortcut_data();
    void csvShortcut();
    void focusComesBack_data();
    void focusComesBack();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowInput::init() {
    fixture.emplace();
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(fixture->errors.isEmpty());
}

void TestWindowInput::otherButtonsKeepTheMonth_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Mended fault: a right click selected the month under it without loading it, so that
// "Обновить подложку" then showed that month's picture under the old month's fields and sun.
// Now only the context menu opens; the list, the current item and the day drawn stay.
void TestWindowInput::otherButtonsKeepTheMonth() {
    QFETCH(Qt::MouseButton, button);
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QImage curves = form.PaintBox1->Curves();
    const QImage january = form.Image1->Picture();
    QListWidget* list = form.ListBox1;
    const QPoint may = list->visualItemRect(list->item(5)).center();

    const QStringList menu = PoppedUpMenu([&] {
        QTest::mousePress(list->viewport(), button, {}, may);
        if (button == Qt::RightButton) {
            // The system follows a right press with a context menu event.
            QContextMenuEvent event(QContextMenuEvent::Mouse, may,
                                    list->viewport()->mapToGlobal(may));
            QApplication::sendEvent(list->viewport(), &event);
        }
        QTest::mouseRelease(list->viewport(), button, {}, may);
    });
    if (button == Qt::RightButton)
        QVERIFY2(menu.contains("actOpenStation"), qPrintable(menu.join(' ')));
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(model::MonthNo, 1);
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(form.PaintBox1->Curves() == curves);

    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(Tick(form));
    QVERIFY(form.Image1->Picture() == january);
    // The keyboard goes on from the month shown.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(Tick(form));
    QCOMPARE(model::MonthNo, 2);
    QVERIFY(fixture->errors.isEmpty());
}

void TestWindowInput::menuKey_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("action"); // one of the menu's
    QTest::newRow("month list") << "ListBox1"
                                << "actOpenStation";
    QTest::newRow("automatic fit's own menu") << "btnAutoPodbor"
                                              << "actLeastSquares";
    // The chart takes no focus: buttons without a menu of their own open the chart's.
    QTest::newRow("one day") << "btnCalc"
                             << "actSaveCsv";
    QTest::newRow("refresh") << "btnRefresh"
                             << "actSaveChart";
    QTest::newRow("help") << "Button1"
                          << "actGuide";
}

// Mended fault: the chart's menu, with the exports, could not be opened from the keyboard.
void TestWindowInput::menuKey() {
    QFETCH(QString, focus);
    QFETCH(QString, action);
    QWidget* widget = fixture->form->findChild<QWidget*>(focus);
    QVERIFY(widget);
    widget->setFocus();
    QCOMPARE(QApplication::focusWidget(), widget);
    const QStringList menu = PoppedUpMenu([&] { PressMenuKey(widget); });
    QVERIFY2(menu.contains(action), qPrintable(menu.join(' ')));
}

void TestWindowInput::csvShortcut_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("a button") << "btnCalc";
    QTest::newRow("a field") << "edDay";
    QTest::newRow("the month list") << "ListBox1";
}

// Mended fault: "Сохранить расчет (CSV)…" had no key. Ctrl+Shift+S saves the last day wherever
// the focus is, a field included, where Ctrl+E would move to the end of the line.
void TestWindowInput::csvShortcut() {
    QFETCH(QString, focus);
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QTemporaryDir dir;
    const QString path = dir.filePath("день.csv");
    const ui::SaveFileDialogHook previous = ui::SetSaveFileDialogHook(
        [&](const QString&, const QString&, const QString&) { return path; });
    QWidget* widget = form.findChild<QWidget*>(focus);
    widget->setFocus();
    const int month = model::MonthNo;
    QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ui::SetSaveFileDialogHook(previous);

    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine(), QByteArray("t_days,hour,T,sample_hour,observed_T,model_T\n"));
    QCOMPARE(form.Export->SaveCsvAction()->shortcut(), QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(model::MonthNo, month);
}

void TestWindowInput::focusComesBack_data() {
    QTest::addColumn<QString>("focus"); // where the focus is as the command starts
    QTest::addColumn<QString>("how");
    QTest::newRow("one day, clicked") << "btnCalc"
                                      << "click";
    QTest::newRow("automatic fit, clicked") << "btnAutoPodbor"
                                            << "click";
    QTest::newRow("one day, Space") << "btnCalc"
                                    << "space";
    QTest::newRow("least-squares fit from a field") << "edDay"
                                                    << "actLeastSquares";
}

// Mended fault: the button pressed was disabled while its command ran, the focus went on to
// the month list and stayed there, and the next arrow key chose another month and wiped the
// day just drawn. The focus now comes back where it was.
void TestWindowInput::focusComesBack() {
    QFETCH(QString, focus);
    QFETCH(QString, how);
    TForm1& form = *fixture->form;
    QWidget* widget = form.findChild<QWidget*>(focus);
    QVERIFY(widget);
    if (how == "click") {
        QTest::mouseClick(widget, Qt::LeftButton);
    } else if (how == "space") {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Space);
    } else {
        widget->setFocus();
        form.findChild<QAction*>(how)->trigger();
    }
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QVERIFY(Count(form.PaintBox1->Curves(), kRed) > 0);
    QCOMPARE(QApplication::focusWidget(), widget);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(model::MonthNo, 1);
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(Count(form.PaintBox1->Curves(), kRed) > 0);
}

QTEST_MAIN(TestWindowInput)
#include "test_window_input.moc"
