// The fits with explicit inputs: the same numbers as the program's fits on its global state, bit
// for bit, and the same again when many of them run at once on threads (the sanitizer script
// runs this test under ThreadSanitizer as well).

#include "auto_fit.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "month_day.h"
#include "month_setup.h"
#include "observed_day.h"
#include "param_fields.h"
#include "state.h"
#include "tables.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// A user's station month: a half-sine sun from 5 to 19 h, 0.8 rad at its top, and hourly bins
// of a warm afternoon.
model::StationMonth SyntheticMonth() {
    model::StationMonth month;
    for (int hour = 0; hour < 24; hour += 3) {
        month.hours.push_back(hour);
        month.observed.push_back(10 + 6 * std::sin(std::numbers::pi * (hour - 9) / 12.0));
    }
    month.sun = [](double x) {
        constexpr double rise = 5 / 24.0;
        constexpr double set = 19 / 24.0;
        if (x <= rise || x >= set) return 0.0;
        return 0.8 * std::sin(std::numbers::pi * (x - rise) / (set - rise));
    };
    return month;
}

// What a fit gives, as bits, so that equality is equality to the last bit.
struct Outcome {
    std::vector<std::uint64_t> bits;
    std::vector<std::string> texts;
    bool operator==(const Outcome&) const = default;
};

void Add(Outcome& outcome, double value) {
    outcome.bits.push_back(std::bit_cast<std::uint64_t>(value));
}

Outcome Of(const model::LeastSquaresFit& fit) {
    Outcome outcome;
    for (double value : {fit.kDay, fit.TGround, fit.kNight, fit.T0, fit.Rms, fit.MaxDev})
        Add(outcome, value);
    for (double value : fit.model)
        Add(outcome, value);
    outcome.bits.push_back(fit.kNightAtEdge);
    return outcome;
}

Outcome Of(const model::ModelState& state, const model::FieldSet& fields) {
    Outcome outcome;
    for (double value : {state.TGround, state.kNight, state.kDay, state.dt, state.t, state.T,
                         state.Tbeg, state.Tmax, state.Tmin, state.Rms, state.MaxDev})
        Add(outcome, value);
    for (double value : state.Ti)
        Add(outcome, value);
    for (int i = 0; i < model::kFieldCount; ++i)
        outcome.texts.push_back(fields.Text(static_cast<model::Field>(i)));
    return outcome;
}

Outcome Of(const model::AutoFitResult& result) {
    Outcome outcome;
    for (double value :
         {result.state.TGround, result.state.kNight, result.state.kDay, result.state.dt,
          result.state.t, result.state.T, result.state.Tbeg, result.state.Tmax, result.state.Tmin,
          result.state.Rms, result.state.MaxDev})
        Add(outcome, value);
    for (double value : result.state.Ti)
        Add(outcome, value);
    for (const std::string& text : result.texts)
        outcome.texts.push_back(text);
    return outcome;
}

// The program's automatic fit of a built-in month at `step` minutes, as the command line runs it.
Outcome ProgramAutoFit(int month, const std::string& step) {
    model::HeadlessFields fields;
    cli::FieldOptions options;
    options.step = step;
    cli::SelectMonthInFields(month, options, fields, nullptr);
    model::AutoPodbor(fields);
    return Of(model::State, fields);
}

model::FieldTexts BuiltInStart(int month, const std::string& step) {
    return model::StartTexts(model::Fit_TGround[month], model::Fit_T0[month],
                             model::Fit_kNight[month], model::Fit_kDay[month], step);
}

// The program's least-squares fit of a built-in month, fixed or free kNight.
Outcome ProgramLeastSquares(int month, double dt, bool freeKNight) {
    model::ResetState();
    model::BuildTables();
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::Refresh_abd(month);
    return Of(model::FitLeastSquares(model::Fit_kNight[month], dt, freeKNight));
}

constexpr double kTenMinutes = 10 / 1440.0;
using model::UserError;

} // namespace

class TestParallelFits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { model::BuildTables(); }

    void leastSquaresEqualsTheProgramsFit_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("freeKNight");
        for (int month : {1, 4, 7, 12}) {
            QTest::addRow("month %d fixed kNight", month) << month << false;
            QTest::addRow("month %d free kNight", month) << month << true;
        }
    }
    void leastSquaresEqualsTheProgramsFit() {
        QFETCH(int, month);
        QFETCH(bool, freeKNight);
        const Outcome program = ProgramLeastSquares(month, kTenMinutes, freeKNight);
        // The program's state is scrambled: the explicit fit must not read it.
        model::ResetState();
        model::SelectStationMonth(SyntheticMonth());
        const Outcome pure = Of(model::FitLeastSquares(
            model::BuiltInMonth(month), model::Fit_kNight[month], kTenMinutes, freeKNight));
        QVERIFY(pure == program);
    }

    void autoFitEqualsTheProgramsFit_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("step");
        QTest::addRow("January, 10 min") << 1 << "10";
        QTest::addRow("July, 10 min") << 7 << "10";
        QTest::addRow("October, 7.5 min") << 10 << "7.5";
    }
    void autoFitEqualsTheProgramsFit() {
        QFETCH(int, month);
        QFETCH(QString, step);
        const Outcome program = ProgramAutoFit(month, step.toStdString());
        model::ResetState();
        model::SelectStationMonth(SyntheticMonth());
        const Outcome pure =
            Of(model::AutoFit(model::BuiltInMonth(month), BuiltInStart(month, step.toStdString())));
        QVERIFY(pure == program);
    }

    // A user's station month: the program selects it, the explicit fit is handed it.
    void stationMonthEqualsTheProgramsFit() {
        model::ResetState();
        model::BuildTables();
        model::SelectStationMonth(SyntheticMonth());
        const Outcome program = Of(model::FitLeastSquares(2.5, kTenMinutes, true));
        model::SelectBuiltInStation();
        const Outcome pure = Of(model::FitLeastSquares(SyntheticMonth(), 2.5, kTenMinutes, true));
        QVERIFY(pure == program);
    }

    void refusesAMonthWithoutItsInputs() {
        model::StationMonth month = SyntheticMonth();
        month.observed.pop_back();
        QVERIFY_THROWS_EXCEPTION(UserError, model::FitLeastSquares(month, 2.5, kTenMinutes, false));
        month = SyntheticMonth();
        month.sun = nullptr;
        QVERIFY_THROWS_EXCEPTION(UserError, model::FitLeastSquares(month, 2.5, kTenMinutes, false));
    }

    // Every thread fits every month, each starting at another month, while the main thread runs
    // the program's fits on its global state: every result equals the serial one.
    void fitsOnThreadsEqualTheSerialOnes() {
        constexpr int kThreads = 4;
        const std::string step = "10";
        std::vector<Outcome> serialLeastSquares(13);
        std::vector<Outcome> serialAuto(13);
        for (int month = 1; month <= 12; ++month) {
            serialLeastSquares[month] = Of(model::FitLeastSquares(
                model::BuiltInMonth(month), model::Fit_kNight[month], kTenMinutes, true));
            serialAuto[month] =
                Of(model::AutoFit(model::BuiltInMonth(month), BuiltInStart(month, step)));
        }

        std::vector<std::vector<Outcome>> threadLeastSquares(kThreads, std::vector<Outcome>(13));
        std::vector<std::vector<Outcome>> threadAuto(kThreads, std::vector<Outcome>(13));
        std::vector<std::string> errors(kThreads);
        {
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < kThreads; ++thread)
                threads.emplace_back([&, thread] {
                    try {
                        for (int i = 0; i < 12; ++i) {
                            const int month = (thread * 3 + i) % 12 + 1;
                            const model::StationMonth input = model::BuiltInMonth(month);
                            threadLeastSquares[thread][month] = Of(model::FitLeastSquares(
                                input, model::Fit_kNight[month], kTenMinutes, true));
                            threadAuto[thread][month] =
                                Of(model::AutoFit(input, BuiltInStart(month, step)));
                        }
                    } catch (const std::exception& error) {
                        errors[thread] = error.what();
                    }
                });
            // Meanwhile the program's own fit, on the global state, must neither disturb the
            // threads nor be disturbed.
            const Outcome program = ProgramAutoFit(3, step);
            QVERIFY(program == serialAuto[3]);
        }
        for (int thread = 0; thread < kThreads; ++thread) {
            QVERIFY2(errors[thread].empty(), errors[thread].c_str());
            for (int month = 1; month <= 12; ++month) {
                QVERIFY(threadLeastSquares[thread][month] == serialLeastSquares[month]);
                QVERIFY(threadAuto[thread][month] == serialAuto[month]);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestParallelFits)
#include "test_parallel_fits.moc"
