// Long work in the window: the progress dialog that shows after half a second, its "Отмена",
// and what the window holds once the work has stopped.

#include "auto_size_label.h"
#include "long_work.h"
#include "one_shot_timer.h"
#include "paint_box.h"
#include "progress.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowProgress::cancelCommand_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("draws");
    QTest::newRow("one day") << "btnCalc"
                             << "Расчет на 1 сутки" << true;
    QTest::newRow("automatic fit") << "btnAutoPodbor"
                                   << "Автоподбор" << false;
}

// The command stops where it was: time part way through the day, the curve drawn so far kept,
// the labels as they were, the buttons back, the message in the error dialog. While the dialog
// shows, the window is blocked and repaints.
void TestWindowProgress::cancelCommand() {
    QFETCH(QString, button);
    QFETCH(QString, what);
    QFETCH(bool, draws);
    TForm1& form = *fixture->form;
    form.edDt->setText(kTinyStep);
    const QStringList labelsBefore = ResultTexts(form);
    PaintsDuringWork paints(form.PaintBox1);

    QStringList enabledWhileShown{"not shown"};
    bool dialogModal = false;
    CancelWhenShown cancel(
        form,
        [&](QProgressDialog& dialog) {
            enabledWhileShown = CommandButtonsEnabled(form);
            dialogModal = QApplication::activeModalWidget() == &dialog &&
                          dialog.windowModality() == Qt::WindowModal;
        },
        draws ? kSomeProgress : 0);
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);

    QVERIFY(cancel.pressed);
    QCOMPARE(cancel.label, what);
    QCOMPARE(cancel.cancelText, "Отмена");
    QCOMPARE(enabledWhileShown, QStringList());
    QVERIFY(dialogModal);

    QCOMPARE(fixture->errors, QStringList{what + ": прервано пользователем."});
    QVERIFY2(model::t > 0 && model::t < 1, qPrintable(QString::number(model::t)));
    QCOMPARE(ResultTexts(form), labelsBefore);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
    QVERIFY(!form.findChild<QProgressDialog*>());
    QVERIFY(!model::Progress);
    if (draws) {
        QVERIFY(Count(form.PaintBox1->Curves(), kRed) > 0);
        QVERIFY(paints.count > 0); // the curve grew on screen while the work ran
    }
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

    QVERIFY(cancel.pressed);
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
    QVERIFY(cancel.pressed);
    QCOMPARE(cancel.label, "Загрузка станции");
    QCOMPARE(message, "Загрузка станции: прервано пользователем.");
    QVERIFY(!ui::LongWork::Running());
    QVERIFY(!model::Progress);
}

QTEST_MAIN(TestWindowProgress)
#include "test_window_progress.moc"
