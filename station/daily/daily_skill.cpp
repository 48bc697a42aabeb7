// The skill of each method that rebuilds hours from daily extremes, on the years held back.
#include "daily_skill.h"

#include "float_error.h"
#include "message_text.h"
#include "observations.h"
#include "station.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>

namespace station {

namespace {

// The readings are in standard time, which has no clock changes, so a fixed day length is enough
// to split them into days.
constexpr long long kDaySeconds = 86400;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Reading {
    long long seconds; // of the station's standard time since 1970
    double value;      // °C
};

// Day number since 1970, rounded down also before it, since plain integer division would round
// toward zero and merge the days on both sides of 1970. Second -1 gives -((1 + 86399) / 86400) =
// -1, and -86401 gives -2.
long long DayOf(long long seconds) {
    return seconds >= 0 ? seconds / kDaySeconds : -((-seconds + kDaySeconds - 1) / kDaySeconds);
}

std::chrono::year_month_day DateOf(long long day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

int YearOf(long long seconds) {
    return static_cast<int>(DateOf(DayOf(seconds)).year());
}

// Takes a copy because nth_element reorders the values. With an even count the lower middle is the
// largest value left of the partition point: {4, 1, 3, 2} gives upper 3 and lower 2, so 2.5. No
// values give NaN.
double Median(std::vector<double> values) {
    if (values.empty()) return kNaN;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

// The sums of one method in one month.
struct Sums {
    long long days = 0;
    // The weight of the pooled RMSE and bias; the time errors are averaged over `days` instead, as
    // each day has one maximum.
    long long values = 0;
    double squares = 0;
    // Signed, rebuilt minus observed, so a positive bias means the method is too warm.
    double errors = 0;
    double timeErrors = 0;
    double timeAbsErrors = 0;
    // One RMSE per day, kept whole because a median cannot be built from running sums.
    std::vector<double> dayRmse;

    // Needs dayValues above zero, which holds for test days, as each is a run of at least one
    // reading.
    void AddDay(double daySquares, double dayErrors, long long dayValues, double timeError) {
        ++days;
        values += dayValues;
        squares += daySquares;
        errors += dayErrors;
        timeErrors += timeError;
        timeAbsErrors += std::abs(timeError);
        dayRmse.push_back(std::sqrt(daySquares / static_cast<double>(dayValues)));
    }

    // The pooled RMSE weights a day by its number of values, while the median counts each day
    // once. Days with squares 8 over 2 values and 4 over 4 values give sqrt(12 / 6) = 1.41 pooled,
    // but a median of 1.5 from 2 and 1. With no days added the quotients are 0/0 and come out as
    // NaN.
    SkillRow Row(int month, model::DailyMethod method) const {
        SkillRow row;
        row.month = month;
        row.method = method;
        row.days = days;
        row.values = values;
        const double n = static_cast<double>(values);
        row.rmse = std::sqrt(squares / n);
        row.bias = errors / n;
        row.medianDayRmse = Median(dayRmse);
        row.maxTimeError = timeErrors / static_cast<double>(days);
        row.maxTimeAbsError = timeAbsErrors / static_cast<double>(days);
        return row;
    }
};

// A test day: its values in time order.
struct TestDay {
    long long day;
    // Half-open range of indices, valid only while the readings are neither sorted again nor
    // changed.
    std::size_t begin, end; // into the sorted readings
};

// The values cover the day: no gap longer than kLongestGapHours from midnight to midnight.
bool Covered(const std::vector<Reading>& readings, std::size_t begin, std::size_t end,
             long long day) {
    // Starting at midnight makes the wait for the first reading count as a gap, just as the return
    // line does for the time after the last one. A gap exactly as long as the limit still passes.
    // The readings of the range must be in time order.
    double previous = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double hour = static_cast<double>(readings[i].seconds - day * kDaySeconds) / 3600;
        if (hour - previous > kLongestGapHours) return false;
        previous = hour;
    }
    return 24 - previous <= kLongestGapHours;
}

// The rebuilt temperature at `hour` (0..24) of a day: linear between the full hours, toward the
// next day's midnight after 23:00 when that day was rebuilt too.
double RebuiltAt(const model::HourlyDay& day, const model::HourlyDay* next, double hour) {
    // Capped at 23 so that hour 24 reads no element past the end: it becomes hour 23 with fraction
    // 1, the next day's midnight.
    const int whole = std::min(23, static_cast<int>(std::floor(hour)));
    const double fraction = hour - whole;
    const double from = day.T[static_cast<std::size_t>(whole)];
    // With T[14] = 20 and T[15] = 18, hour 14.25 gives 20 + 0.25 * (18 - 20) = 19.5. After 23:00
    // without a next day both ends are equal, so the value of 23:00 is held until midnight.
    const double to = whole < 23 ? day.T[static_cast<std::size_t>(whole + 1)]
                      : next     ? next->T[0]
                                 : from;
    return from + fraction * (to - from);
}

// The year of the last day that the readings cover, or of the last reading when none covers its
// day: a record kept on another clock than the station's spills a few hours into the next year,
// which is not a year of its own. Sorts the readings by time.
int LastCoveredYear(std::vector<Reading>& readings) {
    // Must be given at least one reading, as the fallback reads the last one. The walk goes back
    // one whole day at a time and stops at the first day that is covered.
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.seconds < b.seconds; });
    std::size_t end = readings.size();
    while (end > 0) {
        const long long day = DayOf(readings[end - 1].seconds);
        std::size_t begin = end;
        while (begin > 0 && DayOf(readings[begin - 1].seconds) == day)
            --begin;
        if (Covered(readings, begin, end, day)) return YearOf(readings[begin].seconds);
        end = begin;
    }
    return YearOf(readings.back().seconds);
}

// Call sites wrap the text in QT_TRANSLATE_NOOP, because the translation tools collect literals
// there and could not see them through this function's parameter.
template <typename... Args> [[noreturn]] void Refuse(const char* format, Args&&... args) {
    throw model::UserError(model::Message(kMessageContext, format, std::forward<Args>(args)...));
}

} // namespace

// Works in passes: choose the test year if none is given, read the file splitting test values from
// fit values, fit the coefficients on the other years alone, take each covered test day's
// extremes, then have every method rebuild the hours from those extremes and compare them with the
// readings. Test values must stay out of the fit, or the errors would look smaller than on unseen
// years.
SkillReport ValidateStation(const StationFile& file, std::optional<TestYears> years,
                            const std::function<void(double)>& progress) {
    const auto report = [&](double fraction) {
        if (progress) progress(fraction);
    };
    std::vector<Reading> readings;
    std::set<int> fitYears;
    FullHours fitHours; // the values of the fit years at their days' full hours
    // Reads `years` by reference, so it may be called only once the test years are set.
    const auto inTest = [&](long long seconds) {
        const int year = YearOf(seconds);
        return year >= years->first && year <= years->last;
    };
    // Saved before `years` is filled in below, since the refusal for a record without fit data
    // depends on who chose the years.
    const bool testYearsGiven = years.has_value();
    double readFrom = 0; // the share of the progress the reading of the fit starts at
    if (!years) {
        // The last year that has a day its values cover is the test year: a first reading finds
        // it, keeping only the values of the last two years it has seen.
        std::vector<Reading> recent;
        std::optional<int> last;
        ReadObservations(
            file, [&](double read) { report(0.25 * read); },
            [&](long long seconds, double value) {
                const int year = YearOf(seconds);
                if (!last || year > *last) {
                    last = year;
                    // Runs only when a newer year appears, so memory stays bounded by two years of
                    // values. After 2009 and 2010, the first value of 2011 drops 2009 and keeps
                    // 2010, in case 2011 turns out to have no covered day.
                    std::erase_if(recent, [&](const Reading& reading) {
                        return YearOf(reading.seconds) < year - 1;
                    });
                }
                // The value that raises `last` is itself kept, so `recent` is never empty once
                // `last` is set.
                if (year >= *last - 1) recent.push_back({seconds, value});
                return true;
            });
        if (!last)
            Refuse(QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": в нём нет ни одного "
                                                "значения температуры"),
                   PathArg(file.observations));
        years = TestYears{LastCoveredYear(recent), LastCoveredYear(recent)};
        readFrom = 0.25;
    }
    // Only the test years' values are kept as they are; the other years go into the fit.
    Record fitRecord = ReadObservations(
        file, [&](double read) { report(readFrom + (0.5 - readFrom) * read); },
        [&](long long seconds, double value) {
            if (inTest(seconds)) {
                readings.push_back({seconds, value});
                return false;
            }
            // A set, so the report lists each fit year once and in ascending order, whatever the
            // order of the file.
            fitYears.insert(YearOf(seconds));
            fitHours.Add(seconds, value);
            return true;
        });
    const std::string testText = years->first == years->last ? std::to_string(years->first)
                                                             : std::to_string(years->first) + "–" +
                                                                   std::to_string(years->last);
    if (readings.empty())
        Refuse(QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": за проверочные годы %2 в нём "
                                            "нет ни одного значения"),
               PathArg(file.observations), testText);
    Station fitStation;
    fitStation.file = file;
    fitStation.record = std::move(fitRecord);
    const bool fitData =
        std::any_of(fitStation.record.months.begin() + 1, fitStation.record.months.end(),
                    [](const MonthBins& month) { return month.HasData(); });
    if (!fitData && !testYearsGiven)
        Refuse(QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": в нём один год (%2), а "
                                            "один год проверить нельзя: коэффициенты подбираются "
                                            "по другим годам (--test-years)"),
               PathArg(file.observations), testText);
    if (!fitData)
        Refuse(QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": кроме проверочных лет %2 в "
                                            "нём нет ни одного месяца с данными, а подбирать "
                                            "коэффициенты нужно по другим годам"),
               PathArg(file.observations), testText);

    SkillReport skill;
    skill.test = *years;
    skill.fitYears.assign(fitYears.begin(), fitYears.end());
    skill.fitted = FitCourseMonths(fitStation, fitHours.Days());
    report(0.6);

    // The test days and their extremes, the days whose values do not cover them left out.
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.seconds < b.seconds; });
    // Both ends are valid because an empty list was refused above, and they bound the days only
    // because the readings are now sorted.
    const long long firstDay = DayOf(readings.front().seconds);
    const long long lastDay = DayOf(readings.back().seconds);
    model::DailyExtremes extremes;
    extremes.first = DateOf(firstDay);
    // One slot for each calendar day from first to last, so a day's index is its distance from
    // firstDay. Days without readings, or not covered, stay NaN and keep the later days in place.
    extremes.tmin.assign(static_cast<std::size_t>(lastDay - firstDay + 1), kNaN);
    extremes.tmax.assign(extremes.tmin.size(), kNaN);
    std::vector<TestDay> days;
    for (std::size_t begin = 0; begin < readings.size();) {
        const long long day = DayOf(readings[begin].seconds);
        std::size_t end = begin;
        double low = readings[begin].value, high = low;
        while (end < readings.size() && DayOf(readings[end].seconds) == day) {
            low = std::min(low, readings[end].value);
            high = std::max(high, readings[end].value);
            ++end;
        }
        // The extremes come from the same readings the rebuilt hours are later compared with, so
        // the errors measure the method and not a difference between two sources.
        if (Covered(readings, begin, end, day)) {
            days.push_back({day, begin, end});
            const std::size_t index = static_cast<std::size_t>(day - firstDay);
            extremes.tmin[index] = low;
            extremes.tmax[index] = high;
        } else {
            ++skill.daysLeftOut;
        }
        begin = end;
    }
    skill.testDays = static_cast<long long>(days.size());
    if (days.empty())
        Refuse(QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": за проверочные годы %2 нет "
                                            "ни одного дня, значения которого покрывают сутки "
                                            "без промежутков длиннее %3 ч"),
               PathArg(file.observations), testText,
               std::to_string(static_cast<int>(kLongestGapHours)));

    const std::span<const model::DailyMethod> methods = model::DailyMethods();
    std::vector<std::array<Sums, 13>> sums(methods.size()); // [method][month], 0: all months
    for (std::size_t m = 0; m < methods.size(); ++m) {
        const std::vector<model::HourlyDay> rebuilt =
            HoursFromDaily(file, extremes, methods[m], skill.fitted);
        // Pointers into `rebuilt`, which must outlive them and not grow. They are placed by date,
        // so the lookup does not depend on the order of the returned days, but it needs an entry
        // for each test day.
        std::vector<const model::HourlyDay*> byDay(extremes.tmin.size(), nullptr);
        for (const model::HourlyDay& day : rebuilt)
            byDay[static_cast<std::size_t>(
                (std::chrono::sys_days{day.date} - std::chrono::sys_days{extremes.first})
                    .count())] = &day;
        for (const TestDay& test : days) {
            const std::size_t index = static_cast<std::size_t>(test.day - firstDay);
            const model::HourlyDay& day = *byDay[index];
            // A shape leaves a day without sunrise or sunset empty: not rebuilt, not tested.
            if (std::isnan(day.T[0])) continue;
            const model::HourlyDay* next = index + 1 < byDay.size() ? byDay[index + 1] : nullptr;
            // An empty next day would turn the values after 23:00 into NaN, and through them the
            // sums of the whole month.
            if (next && std::isnan(next->T[0])) next = nullptr;
            double squares = 0, errors = 0;
            double observedMax = 0, observedMaxHour = 0;
            bool first = true;
            for (std::size_t i = test.begin; i < test.end; ++i) {
                const double hour =
                    static_cast<double>(readings[i].seconds - test.day * kDaySeconds) / 3600;
                const double error = RebuiltAt(day, next, hour) - readings[i].value;
                squares += error * error;
                errors += error;
                // Strictly greater, so the earliest of equal maxima counts, as max_element does
                // for the rebuilt hours. The flag lets the first reading in even when all are
                // below zero.
                if (first || readings[i].value > observedMax) {
                    observedMax = readings[i].value;
                    observedMaxHour = hour;
                    first = false;
                }
            }
            const double rebuiltMaxHour =
                static_cast<double>(std::max_element(day.T.begin(), day.T.end()) - day.T.begin());
            // The difference is taken around the clock, into -12 up to but not including 12. A
            // rebuilt maximum at 23 against an observed one at 1 gives 22, then -2: two hours
            // early, not 22 late.
            double timeError = rebuiltMaxHour - observedMaxHour;
            if (timeError >= 12) timeError -= 24;
            if (timeError < -12) timeError += 24;
            const long long count = static_cast<long long>(test.end - test.begin);
            const int month = static_cast<int>(static_cast<unsigned>(DateOf(test.day).month()));
            // Each day is added twice, to its own month and to slot 0, so the overall figures are
            // pooled from the days and not averaged from the months.
            sums[m][static_cast<std::size_t>(month)].AddDay(squares, errors, count, timeError);
            sums[m][0].AddDay(squares, errors, count, timeError);
        }
        report(0.6 + 0.4 * static_cast<double>(m + 1) / static_cast<double>(methods.size()));
    }
    // Rows run by month, then by method, leaving out months where a method has no tested day.
    for (int month = 1; month <= 12; ++month)
        for (std::size_t m = 0; m < methods.size(); ++m)
            if (sums[m][static_cast<std::size_t>(month)].days > 0)
                skill.rows.push_back(
                    sums[m][static_cast<std::size_t>(month)].Row(month, methods[m]));
    // Every method gets an overall row in the order of `methods`, even one that rebuilt no test
    // day; its count is then 0 and its figures are NaN.
    for (std::size_t m = 0; m < methods.size(); ++m)
        skill.overall.push_back(sums[m][0].Row(0, methods[m]));
    return skill;
}

} // namespace station
