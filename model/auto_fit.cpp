// The automatic fit of kDay ("Автоподбор").
#include "auto_fit.h"

#include "day_run.h"
#include "fits/determinability.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "month_day.h"
#include "number_text.h"
#include "observed_day.h"
#include "param_fields.h"
#include "progress.h"
#include "state.h"
#include "sun.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace model {

namespace {

// A number for a message: up to six significant digits, "." as decimal point.
std::string Shown(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// A field's text without the leading spaces that its reading skips.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The value a field would give its variable when read now, without reading it.
double ValueOf(const FieldSet& fields, Field field, double kept) {
    const std::optional<double> value = ParseReal(fields.Text(field));
    return value ? *value : kept;
}

// The smallest Rms of a pass or cycle starts above any deviation the model can reach.
constexpr double kNoRms = 999999.9;
constexpr int kNoIndex = -999;
// At most this many times of a day are looked at for the sun (a step of 0.001 min).
constexpr double kMaxSunChecks = 1'440'000;

} // namespace

double FindPeriodic(FieldSet& fields, double TrialKDay, FitTrace* trace) {
    return FindPeriodic(ProgramDay(), fields, TrialKDay, trace);
}

double FindPeriodic(const DayContext& context, FieldSet& fields, double TrialKDay,
                    FitTrace* trace) {
    ModelState& s = context.state;
    double& t = s.t;
    double& T = s.T;
    double& TGround = s.TGround;
    std::vector<double>& Ti = s.Ti;
    for (int day = 1;; ++day) {
        s.DayStart = t;
        s.DayEnd = Checked(static_cast<long double>(t) + 1.0L);
        ReadReal(fields, Field::edT0, TGround);
        ReadReal(fields, Field::edNight, s.kNight);
        ReadStep(fields, s.dt);
        const double Tbeg = T;
        for (double& sample : Ti)
            sample = 0;
        {
            // A trial's first day from a far start is followed by more: each day takes half of
            // the trial's progress that is left, so that it rises through all of them.
            const ProgressScope share(1 - std::ldexp(1.0, 1 - day), 1 - std::ldexp(1.0, -day));
            DayLoop(context, TrialKDay);
        }
        t = std::nearbyint(t); // ties to even under the default rounding mode
        if (trace) trace->dayEnds.push_back(t);

        // The step is linear in T and TGround: lowering TGround by the drift brings the next
        // day's drift down by (1 − kNight·dt) to the power of the steps in a day.
        const double Drift = Checked(static_cast<long double>(T) - Tbeg);
        T = Checked(static_cast<long double>(T) - Drift);
        TGround = Checked(static_cast<long double>(TGround) - Drift);
        WriteReal(fields, Field::edT0, TGround);
        for (double& sample : Ti)
            sample = Checked(static_cast<long double>(sample) - Drift);
        if (std::fabs(Drift) < kDriftLimit) break;
        if (day == kMaxPeriodicDays)
            throw UserError(Message(
                "AutoFit",
                QT_TRANSLATE_NOOP("AutoFit", "Автоподбор остановлен: при kDay = %1 за %2 суток "
                                             "периодическое решение не установилось (изменение T "
                                             "за последние сутки %3 гр.С)."),
                Shown(TrialKDay), std::to_string(kMaxPeriodicDays), Shown(Drift)));
    }

    // Moving T and TGround together moves the whole periodic course, so the course stays
    // periodic and the Rms measures only how its shape differs from the observations.
    const std::span<const double> observed = context.observed;
    const long double n = static_cast<long double>(observed.size());
    double MeanOffset = 0;
    for (std::size_t i = 0; i < observed.size(); ++i)
        MeanOffset = Checked((static_cast<long double>(MeanOffset) + Ti[i]) - observed[i]);
    // Over the built-in four samples the division is the product with 0.25 exactly.
    MeanOffset = Checked(MeanOffset / n);
    T = Checked(static_cast<long double>(T) - MeanOffset);
    WriteReal(fields, Field::edT, T);
    TGround = Checked(static_cast<long double>(TGround) - MeanOffset);
    WriteReal(fields, Field::edT0, TGround);
    for (double& sample : Ti)
        sample = Checked(static_cast<long double>(sample) - MeanOffset);

    double Rms = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const long double deviation = static_cast<long double>(Ti[i]) - observed[i];
        Rms = Checked(deviation * deviation + Rms);
    }
    return Checked(Sqrt(Rms / n));
}

double SearchKDay(double centre, const TrialJudge& judge, FitTrace* trace) {
    int trialNo = 0;
    const auto judged = [&](double trial) {
        // Each trial's share of the progress; a search usually takes 11 coarse and 50 fine trials,
        // which share all but the last hundredth evenly. A longer search's trials take half of
        // what is left each, so that the progress never goes back.
        constexpr int kUsualTrials = 61;
        constexpr double kUsualShare = 0.99;
        const int n = trialNo++;
        const double from = n < kUsualTrials
                                ? kUsualShare * n / kUsualTrials
                                : 1 - (1 - kUsualShare) * std::ldexp(1.0, kUsualTrials - n);
        const double to = n < kUsualTrials
                              ? kUsualShare * (n + 1) / kUsualTrials
                              : 1 - (1 - kUsualShare) * std::ldexp(1.0, kUsualTrials - n - 1);
        const ProgressScope share(from, to);
        ReportProgress(0);
        const double value = judge(trial);
        if (trace) {
            trace->trials.push_back(trial);
            trace->rms.push_back(value);
        }
        return value;
    };

    double SearchStep = 1.0;
    double BestKDay = 0;
    int BestJ = kNoIndex;
    double KLo = 0;
    double KHi = 0;
    for (int pass = 1;; ++pass) {
        if (trace) trace->passSteps.push_back(SearchStep);
        double BestRms = kNoRms;
        int BestI = kNoIndex;
        BestJ = kNoIndex;
        for (int i = -5; i <= 5; ++i) {
            const double Rms = judged(Checked(centre + static_cast<long double>(i) * SearchStep));
            if (Rms < BestRms) {
                BestRms = Rms;
                BestI = i;
            }
        }
        KLo = Checked(centre + static_cast<long double>(BestI - 1) * SearchStep);
        KHi = Checked(centre + static_cast<long double>(BestI + 1) * SearchStep);
        if (-5 < BestI && BestI < 5) {
            if (trace) trace->bestI = BestI;
            break;
        }
        if (pass == kMaxCoarsePasses)
            throw UserError(Message(
                "AutoFit",
                QT_TRANSLATE_NOOP("AutoFit", "Автоподбор остановлен: за %1 проходов вокруг kDay = "
                                             "%2 лучшее значение так и не оказалось внутри "
                                             "диапазона поиска (последний шаг поиска %3)."),
                std::to_string(kMaxCoarsePasses), Shown(centre), Shown(SearchStep)));
        SearchStep = Checked(SearchStep * 2.0L);
    }

    for (int cycle = 1; cycle <= 10; ++cycle) {
        double BestRms = kNoRms;
        double Quarter = 0;
        for (int j = -2; j <= 2; ++j) {
            Quarter = Checked((static_cast<long double>(KHi) - KLo) * 0.25L);
            const double trial = Checked((static_cast<long double>(KLo) + KHi) * 0.5L +
                                         static_cast<long double>(j) * Quarter);
            const double Rms = judged(trial);
            if (Rms < BestRms) {
                BestRms = Rms;
                BestKDay = trial;
                BestJ = j;
            }
        }
        // Both bounds come from the same centre, so the best trial becomes the next centre.
        const long double c = (static_cast<long double>(KLo) + KHi) * 0.5L;
        KLo = Checked(c + static_cast<long double>(BestJ - 1) * Quarter);
        KHi = Checked(c + static_cast<long double>(BestJ + 1) * Quarter);
    }
    if (trace) trace->bestKDay = BestKDay;
    return BestKDay;
}

void CheckFitCanEnd(const FieldSet& fields) {
    CheckFitCanEnd(fields, State);
}

void CheckFitCanEnd(const FieldSet& fields, const ModelState& state) {
    const double night = ValueOf(fields, Field::edNight, state.kNight);
    const std::optional<double> minutes = ParseReal(fields.Text(Field::edDt));
    const double step = minutes ? Checked(*minutes / 60.0L / 24.0L) : state.dt;
    const double t = state.t;
    if (!(std::isfinite(step) && step > 0))
        throw UserError(
            Message("AutoFit",
                    QT_TRANSLATE_NOOP("AutoFit", "Автоподбор невозможен: шаг по времени "
                                                 "dt = %1 мин, а шаг должен быть числом "
                                                 "больше нуля."),
                    Shown(step * 1440.0)));
    if (t + step == t)
        throw UserError(
            Message("AutoFit",
                    QT_TRANSLATE_NOOP("AutoFit", "Автоподбор невозможен: шаг по времени "
                                                 "dt = %1 мин слишком мал: при t = %2 "
                                                 "сут время от шага не меняется."),
                    Shown(step * 1440.0), Shown(t)));
    // The step as typed, for the messages below: a tiny step's double no longer shows it.
    const std::string typed = minutes ? Trimmed(fields.Text(Field::edDt)) : Shown(step * 1440.0);
    CheckStep(step, typed);
    const long double product = static_cast<long double>(night) * step;
    if (!(product > 0 && product < 2))
        throw UserError(Message(
            "AutoFit",
            QT_TRANSLATE_NOOP("AutoFit", "Автоподбор невозможен: периодическое решение достигается "
                                         "только при 0 < kNight·dt < 2 (dt в сутках), а здесь "
                                         "kNight = %1, dt = %2 мин, kNight·dt = %3."),
            Shown(night), Shown(step * 1440.0), Shown(static_cast<double>(product))));
    if (step >= 1)
        throw UserError(Message(
            "AutoFit",
            QT_TRANSLATE_NOOP("AutoFit", "Автоподбор невозможен: шаг по времени dt = %1 мин не "
                                         "короче суток, и за сутки модель не видит хода "
                                         "солнца."),
            typed));
}

void AutoPodbor(FieldSet& fields, const Observer& drawObserver, FitTrace* trace) {
    AutoPodbor(ProgramDay(), fields, drawObserver, trace);
}

void CheckSunRises(const FieldSet& fields, const ModelState& state, const SunTerms& sun) {
    const std::optional<double> minutes = ParseReal(fields.Text(Field::edDt));
    const double step = minutes ? Checked(*minutes / 60.0L / 24.0L) : state.dt;
    // The times of a day's steps; past kMaxSunChecks steps, as many evenly spaced times, far
    // closer than any sunrise the model meets could hide between them.
    const double steps = std::ceil(1.0 / step);
    const double checks = std::min(steps, kMaxSunChecks);
    const double spacing = steps <= kMaxSunChecks ? step : 1.0 / kMaxSunChecks;
    for (double j = 0; j < checks; ++j)
        if (sun.Height(j * spacing) > 0) return;
    throw UserError(Message("AutoFit", QT_TRANSLATE_NOOP("AutoFit", "Автоподбор невозможен: %1."),
                            Reason(FitStatus::NoSun)));
}

void AutoPodbor(const DayContext& context, FieldSet& fields, const Observer& drawObserver,
                FitTrace* trace) {
    ModelState& s = context.state;
    CheckFitCanEnd(fields, s);
    CheckSunRises(fields, s, context.sun);
    ReadReal(fields, Field::edT, s.T);
    ReadReal(fields, Field::edDay, s.kDay);
    // The search is nearly all of the work; the drawn day ends it rather than starting the
    // progress again.
    constexpr double kSearchShare = 0.95;
    double BestKDay = 0;
    {
        const ProgressScope share(0, kSearchShare);
        BestKDay = SearchKDay(
            s.kDay, [&](double trial) { return FindPeriodic(context, fields, trial, trace); },
            trace);
    }
    WriteReal(fields, Field::edDay, BestKDay);

    // The drawn day starts from the T that edT shows: the last trial's mean-matched start.
    ReadReal(fields, Field::edT0, s.TGround);
    ReadReal(fields, Field::edNight, s.kNight);
    ReadReal(fields, Field::edDay, s.kDay);
    ReadStep(fields, s.dt);
    ReadReal(fields, Field::edT, s.T);
    const ProgressScope share(kSearchShare, 1);
    RunOneDay(context, drawObserver);
}

namespace {

// κ of the least-squares day at the fit's kNight and step. Where that day cannot be made (a
// sample hour exactly half a step from two steps, a step of more than two days) the automatic
// fit still had its answer: κ is then not judged, kDay and TGround still are.
template <typename Condition> double ConditionOrZero(Condition&& condition) {
    try {
        return condition();
    } catch (const Cancelled&) {
        throw;
    } catch (const UserError&) {
        return 0;
    }
}

} // namespace

Determinability JudgeAutoFit() {
    return Judge(ConditionOrZero([] { return ConditionNumber(kNight, dt); }), kDay, TGround,
                 ObservedValues());
}

FieldTexts StartTexts(double TGround, double T0, double kNight, double kDay,
                      const std::string& stepMinutes) {
    return {FormatFixed3(TGround), FormatFixed3(T0), FormatFixed3(kNight), FormatFixed3(kDay),
            stepMinutes};
}

AutoFitResult AutoFit(const StationMonth& month, const FieldTexts& texts, double t, FitTrace* trace,
                      const Observer& drawObserver) {
    MonthDay day(month);
    ModelState& s = day.state;
    s.t = t;
    HeadlessFields fields(s);
    for (int i = 0; i < kFieldCount; ++i)
        fields.SetText(static_cast<Field>(i), texts[static_cast<std::size_t>(i)]);
    // A text equal to the one shown ran no handler: every field is read once, as a month
    // selection reads what it writes.
    for (int i = 0; i < kFieldCount; ++i)
        FieldChanged(fields, static_cast<Field>(i), s);
    AutoPodbor(day.Context(), fields, drawObserver, trace);
    AutoFitResult result;
    result.state = s;
    result.determinability =
        Judge(ConditionOrZero([&] { return ConditionNumber(month, s.kNight, s.dt); }), s.kDay,
              s.TGround, month.observed);
    for (int i = 0; i < kFieldCount; ++i)
        result.texts[static_cast<std::size_t>(i)] = fields.Text(static_cast<Field>(i));
    return result;
}

} // namespace model
