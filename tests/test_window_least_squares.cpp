// The least-squares fit in the window: the context menu of "Автоподбор", the fields it fills,
// the day it draws, and its refusals.

#include "auto_size_label.h"
#include "day_run.h"
#include "least_squares.h"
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

void TestWindowLeastSquares::refusedStepChangesNothing() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    form.edDt->setText("0");
    const QString day = form.edDay->text();
    const QString night = form.edNight->text();
    const QString hint = form.lblHint->text();
    form.actLeastSquares->trigger();
    QCOMPARE(fixture->errors.size(), 1);
    QVERIFY2(fixture->errors[0].startsWith("Подбор методом наименьших квадратов невозможен"),
             qPrintable(fixture->errors[0]));
    QCOMPARE(form.edDay->text(), day);
    QCOMPARE(form.edNight->text(), night);
    QCOMPARE(form.lblHint->text(), hint);
    QCOMPARE(Count(Chart(form), kRed), 0);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

QTEST_MAIN(TestWindowLeastSquares)
#include "test_window_least_squares.moc"
