// "Автоподбор" in the window: the fit through the real line edits, its drawn day and labels,
// and its refusals.

#include "auto_size_label.h"
#include "day_run.h"
#include "number_text.h"
#include "state.h"
#include "tables.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {

double Shown(QLineEdit* field) {
    return *model::ParseReal(field->text().toStdString());
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.emplace(); }
    void cleanup() { fixture.reset(); }
    void fitsJanuary();
    void refusals_data();
    void refusals();
    void stoppedAtItsBound();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowFit::fitsJanuary() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    form.edDay->setText("30");
    QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton);
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));

    QVERIFY(std::fabs(model::kDay - model::Fit_kDay[1]) < 1.0);
    QCOMPARE(model::kDay, Shown(form.edDay));
    QCOMPARE(model::TGround, Shown(form.edT0));
    QCOMPARE(model::Tbeg, Shown(form.edT)); // the drawn day starts from what edT shows
    QRegularExpression threeDecimals("^ *-?[0-9]+\\.[0-9]{3}$");
    for (QLineEdit* field : {form.edT0, form.edT, form.edDay})
        QVERIFY2(threeDecimals.match(field->text()).hasMatch(), qPrintable(field->text()));

    const int days = form.lblHint->text().section(' ', 1, 1).toInt();
    QVERIFY2(days >= 62, qPrintable(form.lblHint->text()));
    QVERIFY(form.lblRez->text().startsWith("Max_dT = ") && form.lblRez->text().endsWith(" гр.С"));
    QVERIFY(Count(Chart(form), kRed) > 100);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

void TestWindowFit::refusals_data() {
    QTest::addColumn<QString>("night");
    QTest::addColumn<QString>("step");
    QTest::newRow("kNight 0") << "0"
                              << "10";
    QTest::newRow("kNight·dt above 2") << "300"
                                       << "10";
    QTest::newRow("step 0") << "3"
                            << "0";
}

// A fit that could not end is refused before it starts: nothing changes, the buttons are back.
void TestWindowFit::refusals() {
    QFETCH(QString, night);
    QFETCH(QString, step);
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    form.edNight->setText(night);
    form.edDt->setText(step);
    const QString before[] = {form.edT0->text(), form.edT->text(), form.edDay->text()};
    const double T = model::T;
    QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton);
    QCOMPARE(fixture->errors.size(), 1);
    QVERIFY2(fixture->errors[0].startsWith("Автоподбор невозможен"),
             qPrintable(fixture->errors[0]));
    QCOMPARE(form.edT0->text(), before[0]);
    QCOMPARE(form.edT->text(), before[1]);
    QCOMPARE(form.edDay->text(), before[2]);
    QCOMPARE(model::T, T);
    QCOMPARE(model::t, 0.0);
    QCOMPARE(Count(Chart(form), kRed), 0);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);

    // With the parameters mended the fit goes through.
    form.edNight->setText("3");
    form.edDt->setText("10");
    QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton);
    QCOMPARE(fixture->errors.size(), 1);
    QVERIFY(Count(Chart(form), kRed) > 0);
}

// 288 · 10 min is a hair below 2 per step: the drift never shrinks, and the fit stops at its
// bound on the days of one trial instead of running on with the window frozen.
void TestWindowFit::stoppedAtItsBound() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    form.edNight->setText("288");
    QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton);
    QCOMPARE(fixture->errors.size(), 1);
    QVERIFY2(fixture->errors[0].startsWith("Автоподбор остановлен"),
             qPrintable(fixture->errors[0]));
    QCOMPARE(model::TGround, Shown(form.edT0)); // the field keeps what was written into it
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
