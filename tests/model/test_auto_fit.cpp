// The automatic fit of kDay: the periodic iteration, the search and the whole fit through the
// parameter fields, run headless.

#include "auto_fit.h"
#include "float_error.h"
#include "month_setup.h"
#include "number_text.h"
#include "param_fields.h"
#include "progress.h"
#include "state.h"
#include "tables.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using model::Field;

namespace {

// The state and fields a month selection in the window leaves, with the step field's text.
void SelectMonth(model::HeadlessFields& fields, int month, const std::string& step = "10") {
    cli::FieldOptions values;
    values.step = step;
    cli::SelectMonthInFields(month, values, fields);
}

double Shown(const model::FieldSet& fields, Field field) {
    return model::ParseReal(fields.Text(field)).value();
}

QString ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const model::UserError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// The first refinement trial in the trace: the coarse passes come first, 11 trials each.
std::size_t FirstCycleTrial(const model::FitTrace& trace) {
    return 11 * trace.passSteps.size();
}

// Centre (the middle trial) of refinement cycle `cycle`, 1 to 10.
double CycleCentre(const model::FitTrace& trace, int cycle) {
    return trace.trials[FirstCycleTrial(trace) + 5 * static_cast<std::size_t>(cycle - 1) + 2];
}

struct StateSnapshot {
    double TGround, T, kNight, kDay, dt, t, Ti[4];
    std::string texts[model::kFieldCount];
    bool yellow[model::kFieldCount];

    explicit StateSnapshot(const model::HeadlessFields& fields)
        : TGround(model::TGround), T(model::T), kNight(model::kNight), kDay(model::kDay),
          dt(model::dt), t(model::t), Ti{model::Ti[0], model::Ti[1], model::Ti[2], model::Ti[3]} {
        for (int i = 0; i < model::kFieldCount; ++i) {
            texts[i] = fields.Text(static_cast<Field>(i));
            yellow[i] = fields.IsYellow(static_cast<Field>(i));
        }
    }
    bool operator==(const StateSnapshot& other) const {
        return TGround == other.TGround && T == other.T && kNight == other.kNight &&
               kDay == other.kDay && dt == other.dt && t == other.t &&
               std::equal(Ti, Ti + 4, other.Ti) &&
               std::equal(texts, texts + model::kFieldCount, other.texts) &&
               std::equal(yellow, yellow + model::kFieldCount, other.yellow);
    }
};

} // namespace

class TestAutoFit : public QObject {
    Q_OBJECT
private slots:
    void driftLimitEndsIteration_data();
    void driftLimitEndsIteration();
    void daysEndOnWholeNumbers();
    void periodicDayBound();
    void ties_data();
    void ties();
    void resultFromTenthCycle();
    void coarsePassBound_data();
    void coarsePassBound();
    void farStartWidensScan();
    void fieldsShowWhatVariablesHold();
    void secondFitAcceptedAtOnce();
    void refusedWithNothingChanged_data();
    void refusedWithNothingChanged();
    void arithmeticErrorStopsFit();
    void everyMonthNearTable_data();
    void everyMonthNearTable();
    void progressRisesThroughTheFit();
};

// With a step of one day and the sun down at midnight, one step moves T all the way to TGround
// (kNight·dt = 1), so the drift of the first day is exactly TGround − T.
void TestAutoFit::driftLimitEndsIteration_data() {
    QTest::addColumn<QString>("tground");
    QTest::addColumn<double>("days");
    QTest::newRow("exactly the limit") << "0.005" << 2.0;
    QTest::newRow("exactly the limit, falling") << "-0.005" << 2.0;
    QTest::newRow("just below") << "0.00499" << 1.0;
    QTest::newRow("no drift") << "0" << 1.0;
}

void TestAutoFit::driftLimitEndsIteration() {
    QFETCH(QString, tground);
    QFETCH(double, days);
    model::HeadlessFields fields;
    SelectMonth(fields, 1, "1440");
    fields.SetText(Field::edNight, "1");
    fields.SetText(Field::edT0, tground.toStdString());
    model::T = 0;
    model::FitTrace trace;
    model::FindPeriodic(fields, 42, &trace);
    QCOMPARE(static_cast<double>(trace.dayEnds.size()), days);
    QCOMPARE(model::t, days);
}

// After a day at a step of 7 minutes t is about 1.0014; every day of the fit still ends whole.
void TestAutoFit::daysEndOnWholeNumbers() {
    model::HeadlessFields fields;
    SelectMonth(fields, 1, "7");
    model::TGround = 5; // far from periodic: several days
    fields.SetText(Field::edT0, "5");
    model::RunOneDay();
    QVERIFY(model::t > 1.001 && model::t < 1.002);
    model::FitTrace trace;
    model::FindPeriodic(fields, 42, &trace);
    QVERIFY(trace.dayEnds.size() >= 3);
    for (std::size_t day = 0; day < trace.dayEnds.size(); ++day)
        QCOMPARE(trace.dayEnds[day], 2.0 + static_cast<double>(day));
    QCOMPARE(model::t, trace.dayEnds.back());
}

// A relaxation this slow cannot settle in 1000 days: the call stops, and the fields keep what
// was written into them.
void TestAutoFit::periodicDayBound() {
    model::HeadlessFields fields;
    SelectMonth(fields, 1);
    fields.SetText(Field::edNight, "0.005");
    model::FitTrace trace;
    const QString text = ErrorText([&] { model::FindPeriodic(fields, 42, &trace); });
    QVERIFY2(text.contains(QString::fromUtf8("1000 суток")), qPrintable(text));
    QCOMPARE(trace.dayEnds.size(), std::size_t(model::kMaxPeriodicDays));
    QCOMPARE(model::t, 1000.0);
    QCOMPARE(model::TGround, Shown(fields, Field::edT0));
}

// Equal Rms values keep the earlier trial: in a coarse pass the more negative index, in a cycle
// the earlier j. The trace shows it in the centres of the next cycles.
void TestAutoFit::ties_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bestI");
    QTest::addColumn<double>("centre1");
    QTest::addColumn<double>("centre2");
    QTest::addColumn<double>("result");
    // A flat bottom from 40 to 44: coarse indices −2 … 2 tie, and so do the cycles' inner trials.
    QTest::newRow("coarse pass") << 0 << -2 << 40.0 << 40.0 << 40.0;
    // Symmetric about 42.25: the first cycle's trials 42 and 42.5 tie.
    QTest::newRow("cycle") << 1 << 0 << 42.0 << 42.0 << 42.25;
}

void TestAutoFit::ties() {
    QFETCH(int, kind);
    QFETCH(int, bestI);
    QFETCH(double, centre1);
    QFETCH(double, centre2);
    QFETCH(double, result);
    const model::TrialJudge judge = [kind](double k) {
        return kind == 0 ? (k >= 40 && k <= 44 ? 1.0 : 2.0) : std::fabs(k - 42.25);
    };
    model::FitTrace trace;
    QCOMPARE(model::SearchKDay(42, judge, &trace), result);
    QCOMPARE(trace.passSteps, std::vector<double>{1.0});
    QCOMPARE(trace.bestI, bestI);
    QCOMPARE(CycleCentre(trace, 1), centre1);
    QCOMPARE(CycleCentre(trace, 2), centre2);
    QCOMPARE(trace.trials.size(), std::size_t(61));
}

// The result is the best of the tenth cycle even when an earlier cycle saw a smaller Rms.
void TestAutoFit::resultFromTenthCycle() {
    int calls = 0;
    const model::TrialJudge judge = [&calls](double k) {
        ++calls;
        if (calls == 14) // the middle trial of the first cycle
            return 0.0;
        return std::fabs(k - 42.3) + 0.1;
    };
    model::FitTrace trace;
    const double best = model::SearchKDay(42, judge, &trace);
    QCOMPARE(calls, 61);
    QCOMPARE(trace.rms[13], 0.0);
    const auto tenth = trace.rms.end() - 5;
    const auto least = std::min_element(tenth, trace.rms.end());
    QCOMPARE(best, trace.trials[static_cast<std::size_t>(least - trace.rms.begin())]);
    QVERIFY(std::fabs(best - 42.3) < 2.0 / 1024);
    // Its trials lie SearchStep / 1024 apart.
    QCOMPARE(trace.trials[57] - trace.trials[56], 1.0 / 1024);
}

// A scan whose best trial never comes inside stops after the last allowed pass.
void TestAutoFit::coarsePassBound_data() {
    QTest::addColumn<double>("rms");
    QTest::newRow("all equal: index -5") << 1.0;
    QTest::newRow("none below the start value: index -999") << 1e7;
}

void TestAutoFit::coarsePassBound() {
    QFETCH(double, rms);
    model::FitTrace trace;
    const QString text = ErrorText([&] {
        model::SearchKDay(
            0, [rms](double) { return rms; }, &trace);
    });
    QVERIFY2(text.contains(QString::fromUtf8("30 проходов")), qPrintable(text));
    QCOMPARE(trace.passSteps.size(), std::size_t(model::kMaxCoarsePasses));
    QCOMPARE(trace.passSteps.back(), std::ldexp(1.0, model::kMaxCoarsePasses - 1));
}

// From kDay 0 with the optimum near 42 the scan widens four times; the fifth pass is accepted.
void TestAutoFit::farStartWidensScan() {
    model::HeadlessFields fields;
    SelectMonth(fields, 1);
    fields.SetText(Field::edDay, "0");
    model::FitTrace trace;
    model::AutoPodbor(fields, nullptr, &trace);
    QCOMPARE(trace.passSteps, (std::vector<double>{1, 2, 4, 8, 16}));
    QVERIFY(trace.bestI > -5 && trace.bestI < 5);
    for (int i = -5; i <= 5; ++i) // every pass is centred on the field's kDay
        QCOMPARE(trace.trials[4 * 11 + static_cast<std::size_t>(i + 5)], 16.0 * i);
    QVERIFY(std::fabs(model::kDay - 42) < 1.0);
}

// After a fit edT0, edT and edDay show three decimals, and TGround, the start T of the drawn day
// and kDay hold exactly the shown values.
void TestAutoFit::fieldsShowWhatVariablesHold() {
    model::HeadlessFields fields;
    SelectMonth(fields, 1);
    fields.SetText(Field::edT, "5"); // far from the periodic course
    model::FitTrace trace;
    std::vector<double> drawnT;
    std::vector<double> drawnTimes;
    model::AutoPodbor(
        fields,
        [&](double t, double T) {
            drawnTimes.push_back(t);
            drawnT.push_back(T);
        },
        &trace);
    for (Field field : {Field::edT0, Field::edT, Field::edDay}) {
        const std::string text = fields.Text(field);
        QCOMPARE(model::FormatFixed3(Shown(fields, field)), text);
        QVERIFY(!fields.IsYellow(field));
    }
    QCOMPARE(model::TGround, Shown(fields, Field::edT0));
    QCOMPARE(model::kDay, Shown(fields, Field::edDay));
    QCOMPARE(model::Tbeg, Shown(fields, Field::edT));
    QCOMPARE(drawnT.front(), model::Tbeg);
    QCOMPARE(drawnT.back(), model::T);
    QCOMPARE(model::FormatFixed3(trace.bestKDay), fields.Text(Field::edDay));
    // The drawn day is the last trial's periodic course, moved onto the observed mean.
    QVERIFY(std::fabs(model::T - model::Tbeg) < 0.01);
    double offset = 0;
    for (int i = 0; i < 4; ++i)
        offset += (model::Ti[i] - model::AverT[1][i]) / 4;
    QVERIFY2(std::fabs(offset) < 0.01, qPrintable(QString::number(offset)));

    // The drawn day starts where the last undrawn day ended, on a whole day, and is not rounded.
    QCOMPARE(drawnTimes.front(), trace.dayEnds.back());
    QCOMPARE(model::t, drawnTimes.back());
    QVERIFY(model::t >= trace.dayEnds.back() + 1.0);
    // From t = 0 the day counter shows every simulated day, at least the 61 trials and the drawn
    // day.
    const double counter = std::nearbyint(model::t);
    QVERIFY(counter >= 62);
    QCOMPARE(counter, static_cast<double>(trace.dayEnds.size() + 1));
}

// A second fit is centred on the first one's kDay, and its first pass is accepted.
void TestAutoFit::secondFitAcceptedAtOnce() {
    model::HeadlessFields fields;
    SelectMonth(fields, 2);
    fields.SetText(Field::edDay, "90");
    model::FitTrace first;
    model::AutoPodbor(fields, nullptr, &first);
    QVERIFY(first.passSteps.size() > 1);
    const double fitted = model::kDay;
    model::FitTrace second;
    model::AutoPodbor(fields, nullptr, &second);
    QCOMPARE(second.passSteps, std::vector<double>{1.0});
    QCOMPARE(second.trials[5], fitted);
    QVERIFY(std::fabs(model::kDay - fitted) < 1.0);
}

void TestAutoFit::refusedWithNothingChanged_data() {
    QTest::addColumn<QString>("night");
    QTest::addColumn<QString>("step");
    QTest::addColumn<double>("keptDt");
    QTest::addColumn<QString>("message");
    const double tenMinutes = static_cast<double>(10.0L / 60 / 24);
    const auto row = [](const char* name, const char* night, const char* step, double keptDt,
                        const char* message) {
        QTest::newRow(name) << QString(night) << QString(step) << keptDt << QString(message);
    };
    row("kNight 0", "0", "10", tenMinutes, "kNight = 0,");
    row("kNight·dt exactly 2", "2", "1440", tenMinutes, "kNight·dt = 2.");
    row("kNight·dt above 2", "3", "1440", tenMinutes, "kNight·dt = 3.");
    row("kNight negative", "-3", "10", tenMinutes, "kNight = -3,");
    row("both negative", "-3", "-10", tenMinutes, "dt = -10");
    row("step 0", "3", "0", tenMinutes, "dt = 0");
    // After a day t is about 1.007, where so small a step no longer advances t.
    row("step below the resolution of t", "3", "1e-14", tenMinutes, "слишком мал");
    // A text that does not read counts with its variable's value, as the fit would use it.
    row("bad step text, kept 0", "3", "abc", 0.0, "dt = 0");
    row("bad kNight text, kept 0", "3x", "10", tenMinutes, "kNight = 0,");
}

void TestAutoFit::refusedWithNothingChanged() {
    QFETCH(QString, night);
    QFETCH(QString, step);
    QFETCH(double, keptDt);
    QFETCH(QString, message);
    model::HeadlessFields fields;
    SelectMonth(fields, 1);
    model::RunOneDay();
    fields.SetText(Field::edT, "12.5");
    fields.SetText(Field::edT0, "bad"); // yellow, TGround kept
    if (night.endsWith('x')) model::kNight = 0;
    fields.SetText(Field::edNight, night.toStdString());
    fields.SetText(Field::edDt, step.toStdString());
    model::dt = keptDt;
    const StateSnapshot before(fields);
    const QString text = ErrorText([&] { model::AutoPodbor(fields); });
    QVERIFY2(text.startsWith(QString::fromUtf8("Автоподбор невозможен")), qPrintable(text));
    QVERIFY2(text.contains(message), qPrintable(text));
    QVERIFY(StateSnapshot(fields) == before);
}

// A number too large for a double in a field the fit reads stops it with the arithmetic error.
void TestAutoFit::arithmeticErrorStopsFit() {
    model::HeadlessFields fields;
    SelectMonth(fields, 1);
    // Typing it raises the error in the change handler already; the text stays.
    QCOMPARE(ErrorText([&] { fields.SetText(Field::edDay, "1e999"); }),
             QString("Floating point overflow"));
    QCOMPARE(ErrorText([&] { model::AutoPodbor(fields); }), QString("Floating point overflow"));
}

// The whole chain against the table the program ships: fitted headless from each month's
// selection, kDay lands within 1.0 of the month's fitted value.
void TestAutoFit::everyMonthNearTable_data() {
    QTest::addColumn<int>("month");
    for (int month = 1; month <= 12; ++month)
        QTest::addRow("month %d", month) << month;
}

void TestAutoFit::everyMonthNearTable() {
    QFETCH(int, month);
    model::HeadlessFields fields;
    SelectMonth(fields, month);
    model::AutoPodbor(fields);
    QVERIFY2(std::fabs(model::kDay - model::Fit_kDay[month]) <= 1.0,
             qPrintable(QString::number(model::kDay)));
}

// The progress a long fit reports rises day by day and trial by trial and never falls back, from
// its first trial, which needs the most days, to the end of the search.
void TestAutoFit::progressRisesThroughTheFit() {
    model::HeadlessFields fields;
    SelectMonth(fields, 1, "0.01");
    std::vector<double> reports;
    const model::ProgressCallback previous =
        std::exchange(model::Progress, [&](double done) { reports.push_back(done); });
    model::FitTrace trace;
    model::AutoPodbor(fields, nullptr, &trace);
    model::Progress = previous;
    QVERIFY(reports.size() > 100);
    QVERIFY(std::is_sorted(reports.begin(), reports.end()));
    // The first trial's days already move it, and the end comes near the whole.
    QVERIFY(trace.dayEnds.size() > trace.trials.size());
    const auto firstTrial = std::find_if(reports.begin() + 1, reports.end(),
                                         [](double done) { return done >= 0.99 / 61; });
    QVERIFY(firstTrial != reports.end());
    QVERIFY(*(firstTrial - 1) > 0);
    QVERIFY2(reports.back() > 0.95, qPrintable(QString::number(reports.back())));
    QVERIFY(reports.back() <= 1);
}

QTEST_GUILESS_MAIN(TestAutoFit)
#include "test_auto_fit.moc"
