// The least-squares fit in the window: the context menu of "Автоподбор", the fields it fills,
// the day it draws, and its refusals.

#include "auto_size_label.h"
#include "day_run.h"
#include "fits/least_squares.h"
#include "number_text.h"
#include "state.h"
#include "window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <optional>

namespace {

double Shown(QLineEdit* field) { return *model::ParseReal(field->text().toStdString()); }

} // namespace

class TestWindowLeastSquares : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.emplace(); }
    void cleanup() { fixture.reset(); }
    void menuOfTheFitButton();
    void fitsJanuaryAndDrawsItsDay();
    void refusedStepChangesNothing_data();
    void refusedStepChangesNothing();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowLeastSquares::menuOfTheFitButton() {
    TForm1& form = *fixture->form;
    QCOMPARE(form.btnAutoPodbor->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(form.AutoPodborMenu->actions().size(), 1);
    QCOMPARE(form.actLeastSquares->text(),
             QString("Подбор kDay, kNight, TGround (наименьшие квадраты)"));
}

void TestWindowLeastSquares::fitsJanuaryAndDrawsItsDay() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    const model::LeastSquaresFit expected =
        model::FitLeastSquares(model::kNight, model::dt, true);
    QVERIFY(Count(Chart(form), kRed) == 0);

    form.actLeastSquares->trigger();
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    // The fitted values as the fields show them, with three decimals, and read back.
    QCOMPARE(form.edDay->text().toStdString(), model::FormatFixed3(expected.kDay));
    QCOMPARE(form.edNight->text().toStdString(), model::FormatFixed3(expected.kNight));
    QCOMPARE(form.edT0->text().toStdString(), model::FormatFixed3(expected.TGround));
    QCOMPARE(form.edT->text().toStdString(), model::FormatFixed3(expected.T0));
    QCOMPARE(model::kNight, Shown(form.edNight));
    QCOMPARE(model::Tbeg, Shown(form.edT)); // the drawn day starts at the periodic start
    // One day, as after a run, and its end close to its start: the course is periodic (up to
    // the fields' three decimals and the window's day taking one step more than the fit's).
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
    QVERIFY(std::fabs(model::T - model::Tbeg) < 0.05);
    QVERIFY(std::fabs(model::Rms - expected.Rms) < 0.01);
    QVERIFY(Count(Chart(form), kRed) > 100);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

void TestWindowLeastSquares::refusedStepChangesNothing_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");
    const QString prefix = "Подбор методом наименьших квадратов невозможен: шаг по времени dt = ";
    QTest::newRow("zero") << "0" << prefix + "0 мин, а шаг должен быть числом больше нуля.";
    // The step named as it was typed, not as the double it reads as.
    QTest::newRow("ten billion steps a day")
        << "0.000000100"
        << prefix + "0.000000100 мин слишком мал: в сутках было бы 14400000000 шагов, а подбор "
                    "делает не больше 1440000 (шаг не меньше 0.001 мин).";
}

void TestWindowLeastSquares::refusedStepChangesNothing() {
    QFETCH(QString, step);
    QFETCH(QString, message);
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    form.edDt->setText(step);
    const QString day = form.edDay->text();
    const QString night = form.edNight->text();
    const QString hint = form.lblHint->text();
    form.actLeastSquares->trigger();
    QCOMPARE(fixture->errors, QStringList{message});
    QCOMPARE(form.edDay->text(), day);
    QCOMPARE(form.edNight->text(), night);
    QCOMPARE(form.lblHint->text(), hint);
    QCOMPARE(Count(Chart(form), kRed), 0);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

QTEST_MAIN(TestWindowLeastSquares)
#include "test_window_least_squares.moc"
