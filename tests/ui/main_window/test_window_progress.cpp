// Long work in the window: the progress dialog that shows after half a second, its "Отмена",
// and what the window holds once the work has stopped.

#include "auto_size_label.h"
#include "day_run.h"
#include "error_dialog.h"
#include "long_work.h"
#include "one_shot_timer.h"
#include "paint_box.h"
#include "param_fields.h"
#include "progress.h"
#include "saved_state.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <optional>

namespace {

// Presses "Отмена" on the progress dialog as soon as it is shown and shows at least `atValue`
// (of 1000), calling `whileShown` first. Polls from a timer, which the work's own event
// processing runs. Waiting for some progress lets a slow build (the sanitizers) draw something
// before the cancel, as a fast one does by the time the dialog shows.
class CancelWhenShown {
public:
    CancelWhenShown(QWidget& parent, std::function<void(QProgressDialog&)> whileShown = {},
                    int atValue = 0)
        : whileShown_(std::move(whileShown)) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this, &parent, atValue] {
            auto* dialog = parent.findChild<QProgressDialog*>();
            if (!dialog || !dialog->isVisible() || dialog->value() < atValue) return;
            poll_.stop();
            label = dialog->labelText();
            if (whileShown_) whileShown_(*dialog);
            QPushButton* cancel = dialog->findChild<QPushButton*>();
            cancelText = cancel ? cancel->text() : QString();
            if (cancel) QTest::mouseClick(cancel, Qt::LeftButton);
            pressed = true;
        });
        poll_.start();
    }

    bool pressed = false;
    QString label;      // the dialog's text
    QString cancelText; // its button's

private:
    std::function<void(QProgressDialog&)> whileShown_;
    QTimer poll_;
};

QStringList Fields(TForm1& form) {
    return {form.edT0->text(), form.edT->text(), form.edNight->text(), form.edDay->text(),
            form.edDt->text()};
}

QStringList ResultTexts(TForm1& form) {
    QStringList texts;
    for (QLabel* label : {form.lblHint, form.lblRez, form.lblAver_dTi, form.lblMaxMin, form.lblDT})
        texts << label->text();
    return texts;
}

// Counts the paint events a widget gets while long work runs.
class PaintsDuringWork : public QObject {
public:
    explicit PaintsDuringWork(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && ui::LongWork::Running()) ++count;
        return false;
    }
};

// A step so small that a day takes minutes: only a cancel ends it in a test.
const QString kTinyStep = "0.00001";
// A hundredth of the work, a few columns of the chart: something is drawn by then.
constexpr int kSomeProgress = 10;

} // namespace

class TestWindowProgress : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.emplace();
        QVERIFY(StartUp(*fixture->form));
        fixture->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture->form.get()));
    }
    void cleanup() { fixture.reset(); }

    void cancelCommand_data();
    void cancelCommand();
    void tickWaitsForTheWork();
    void cancelSunCurve();
    void noDialogForShortWork();
    void callbackAndWorkWithinWork();
    void cancelIsNoError();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowProgress::cancelCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("atProgress");
    QTest::addColumn<bool>("draws");         // the cancel comes once part of the day is drawn
    QTest::addColumn<bool>("changesFields"); // and once the fields show values of the work
    QTest::newRow("one day") << "btnCalc"
                             << "Расчет на 1 сутки" << kTinyStep << kSomeProgress << true << false;
    // A step at which the fit runs for seconds while its first days take tens of milliseconds:
    // TGround's field shows their drift long before the dialog.
    QTest::newRow("automatic fit") << "btnAutoPodbor"
                                   << "Автоподбор"
                                   << "0.001" << 0 << false << true;
    QTest::newRow("least-squares fit") << "actLeastSquares"
                                       << "Подбор методом наименьших квадратов"
                                       << "0.001" << 0 << false << false;
}

// Mended fault: a cancelled day left time at the stopped moment, so that every later day kept
// that phase, and a cancelled fit left half-fitted values in the fields. The command now leaves
// everything as it was before it began (time, temperature, fields, the curves drawn before,
// the labels), says so, and the next day is a whole day from there. While the dialog shows,
// the window is blocked and repaints, and the work's own drawing reaches the screen.
void TestWindowProgress::cancelCommand() {
    QFETCH(QString, command);
    QFETCH(QString, what);
    QFETCH(QString, step);
    QFETCH(int, atProgress);
    QFETCH(bool, draws);
    QFETCH(bool, changesFields);
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton); // a day drawn before, to be kept
    // A day that would run far off the one before, for the cancel to have something to wipe.
    if (draws) form.edT0->setText("300");
    form.edDt->setText(step);
    const QStringList fieldsBefore = Fields(form);
    const QStringList labelsBefore = ResultTexts(form);
    const QImage curvesBefore = form.PaintBox1->Curves();
    const double t = model::t;
    const double T = model::T;
    const double TGround = model::TGround;
    PaintsDuringWork paints(form.PaintBox1);

    QStringList enabledWhileShown{"not shown"};
    bool dialogModal = false;
    bool drewSomething = false;
    bool fieldsChanged = false;
    CancelWhenShown cancel(
        form,
        [&](QProgressDialog& dialog) {
            enabledWhileShown = CommandButtonsEnabled(form);
            dialogModal = QApplication::activeModalWidget() == &dialog &&
                          dialog.windowModality() == Qt::WindowModal;
            drewSomething = form.PaintBox1->Curves() != curvesBefore;
            fieldsChanged = Fields(form) != fieldsBefore;
        },
        atProgress);
    if (auto* button = form.findChild<QPushButton*>(command))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        form.findChild<QAction*>(command)->trigger();

    QVERIFY2(cancel.pressed, qPrintable(fixture->errors.join(" / ")));
    QCOMPARE(cancel.label, what);
    QCOMPARE(cancel.cancelText, "Отмена");
    QCOMPARE(enabledWhileShown, QStringList());
    QVERIFY(dialogModal);
    if (draws) QVERIFY(drewSomething);
    if (changesFields) QVERIFY(fieldsChanged);
    QCOMPARE(fixture->errors,
             QStringList{what + ": прервано пользователем. Все осталось как до начала: время, "
                                "температура, параметры, кривые и результаты."});
    QCOMPARE(model::t, t);
    QCOMPARE(model::T, T);
    QCOMPARE(model::TGround, TGround);
    QCOMPARE(Fields(form), fieldsBefore);
    QCOMPARE(ResultTexts(form), labelsBefore);
    QVERIFY(form.PaintBox1->Curves() == curvesBefore);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
    QVERIFY(!form.findChild<QProgressDialog*>());
    QVERIFY(!model::Progress);
    if (draws) QVERIFY(paints.count > 0); // the curve grew on screen while the work ran

    // The next day runs from the day's start, as it would have without the cancelled work.
    form.edDt->setText("10");
    const model::SavedState cancelledAt;
    model::ReadParams(form.Fields());
    model::RunOneDay();
    const double expectedT = model::T;
    const double expectedTime = model::t;
    cancelledAt.Restore();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QCOMPARE(model::T, expectedT);
    QCOMPARE(model::t, expectedTime);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 2 суток"));
}

// Mended fault: the sun curve's tick, due right after a month was chosen, came in the middle of
// the run through the events the run processes. It now waits for the run to end.
void TestWindowProgress::tickWaitsForTheWork() {
    TForm1& form = *fixture->form;
    form.edDt->setText(kTinyStep);
    int ticks = 0;
    bool tickedDuringWork = false;
    QObject::connect(form.Timer1, &ui::OneShotTimer::Tick, [&] {
        ++ticks;
        tickedDuringWork = tickedDuringWork || ui::LongWork::Running();
    });
    form.Timer1->SetEnabled(true);
    bool pendingWhileShown = false;
    CancelWhenShown cancel(
        form, [&](QProgressDialog&) { pendingWhileShown = form.Timer1->Enabled() && ticks == 0; });
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);

    QVERIFY2(cancel.pressed, qPrintable(fixture->errors.join(" / ")));
    form.edDt->setText("10"); // a sun curve of the usual length follows
    QVERIFY(pendingWhileShown);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(ticks, 1);
    QVERIFY(!tickedDuringWork);
    QCOMPARE(model::t, 0.0); // the tick came after the run and reset its time
}

// The sun curve after a month's choice is as long as a day's run at a tiny step.
void TestWindowProgress::cancelSunCurve() {
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QStringList labelsBefore = ResultTexts(form);
    form.edDt->setText(kTinyStep);
    const QImage curves = form.PaintBox1->Curves();
    CancelWhenShown cancel(form, {}, kSomeProgress);
    form.btnRefresh->click();
    QVERIFY(QTest::qWaitFor([&] { return cancel.pressed && !form.Timer1->Enabled(); }));

    QCOMPARE(cancel.label, "Кривая Солнца");
    QCOMPARE(fixture->errors, QStringList{"Кривая Солнца: прервано пользователем."});
    QVERIFY(Count(form.PaintBox1->Curves(), kGreen) > 0); // drawn on the new picture so far
    QCOMPARE(ResultTexts(form), labelsBefore);            // the tick's reset did not happen
    QVERIFY(model::t > 1);
}

// A run at the usual step shows no dialog and processes no events.
void TestWindowProgress::noDialogForShortWork() {
    TForm1& form = *fixture->form;
    int dialogs = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout,
                     [&] { dialogs += form.findChild<QProgressDialog*>() != nullptr; });
    poll.start(0);
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton);
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QCOMPARE(dialogs, 0);
    QVERIFY(!model::Progress);
}

// Work that is handed a callback (the picture loader) reports through it; work started within
// other work shares its dialog and its cancel.
void TestWindowProgress::callbackAndWorkWithinWork() {
    TForm1& form = *fixture->form;
    CancelWhenShown cancel(form);
    QString message;
    {
        ui::LongWork outer(&form, "Загрузка станции");
        QVERIFY(model::Progress);
        ui::LongWork inner(&form, "Загрузка рисунка");
        const model::ProgressCallback report = inner.Callback();
        try {
            for (double done = 0;; done = std::min(done + 1e-9, 1.0))
                report(done);
        } catch (const model::Cancelled& error) {
            message = QString::fromStdString(error.what());
        }
    }
    QVERIFY2(cancel.pressed, qPrintable(fixture->errors.join(" / ")));
    QCOMPARE(cancel.label, "Загрузка станции");
    QCOMPARE(message, "Загрузка станции: прервано пользователем.");
    QVERIFY(!ui::LongWork::Running());
    QVERIFY(!model::Progress);
}

// A cancel the user asked for is told in a note over the window that goes by itself: no stop
// icon, no button to click away, no modal box; an error still comes in its box.
void TestWindowProgress::cancelIsNoError() {
    TForm1& form = *fixture->form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const ui::ErrorDialogHook previous = ui::SetErrorDialogHook({});
    // A box that would wait for a click is closed at once and counted, rather than blocking.
    QStringList boxes;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            boxes << modal->metaObject()->className();
            modal->close();
        }
    });
    closer.start();
    ui::RunHandler([] { throw model::Cancelled("Автоподбор: прервано пользователем"); });
    QVERIFY(boxes.isEmpty());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Автоподбор: прервано пользователем."));
    QToolTip::hideText();

    ui::RunHandler([] { throw model::UserError("ошибка"); });
    ui::SetErrorDialogHook(previous);
    QCOMPARE(boxes, QStringList{"QMessageBox"});
}

QTEST_MAIN(TestWindowProgress)
#include "test_window_progress.moc"
