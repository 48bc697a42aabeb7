// Skill of the methods that rebuild hourly temperatures from daily extremes, measured on an
// hourly record: every day with all 24 hours is rebuilt from its own Tmin and Tmax (the least and
// largest of its hours) and its neighbours' with every method, the model's month coefficients
// fitted on the OTHER years of the record (with a single year, on its even days, the odd days
// being tested), and the per-day RMSE over the 24 hours is summarised per method.
//
//   daily_skill STATION.json HOURS.csv [DAYS.csv]
//
// STATION.json gives the place and clock (latitude, longitude, utc_offset; its record is not
// read). HOURS.csv holds `date,hour,T` rows (YYYY-MM-DD, 0..23 of the station's standard time,
// °C), a header line first, any order; a missing hour is a missing row. Prints one line per
// method: the number of days, the median and mean per-day RMSE, and the median's ratio to
// Parton & Logan's; then the model's line with the default coefficients instead of fitted ones.
// DAYS.csv, when given, receives every tested day's RMSE by method: `date,method,rmse`.
// Beside the methods, the line `empirical` is the station's own curve: for each month and hour the
// mean over the training days of (T − Tmin)/(Tmax − Tmin), stretched to 0…1 where that fits them
// better, scaled to each test day's extremes; `model (fitted only)` leaves the constrained months
// at the defaults. Each split's months' sources and coefficients go to standard error.
// Measurements by environment variable: DIURNAL_RESIDUALS=FILE writes each tested hour's
// residual of the model and the empirical curve (`month,method,hour,range,residual`);
// DIURNAL_NIGHT_LOSS=1 fits the months with the night's long-wave loss; DIURNAL_NORMALISED=1
// fits them to the mean of the days' (T − Tmin)/(Tmax − Tmin) instead of the mean day;
// DIURNAL_MEAN_DAYS=1 prints each month's mean-day Rms with and without the night's loss.

#include "fits/extended_model.h"
#include "float_error.h"
#include "hours/daily_course.h"
#include "place_sun.h"
#include "station_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Median(std::vector<double> values) {
    if (values.empty()) return kNaN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool Complete(const model::HourlyDay& day) {
    return std::all_of(day.T.begin(), day.T.end(), [](double t) { return std::isfinite(t); });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: daily_skill STATION.json HOURS.csv [DAYS.csv]\n";
        return 2;
    }
    try {
        const station::StationFile place = station::ReadStationFile(argv[1]);
        std::ifstream in(argv[2]);
        std::string line;
        std::getline(in, line);
        std::map<sys_days, std::array<double, 24>> hours;
        while (std::getline(in, line)) {
            int y, m, d, h;
            double t;
            if (std::sscanf(line.c_str(), "%d-%d-%d,%d,%lf", &y, &m, &d, &h, &t) != 5 || h < 0 ||
                h > 23)
                continue;
            const sys_days date{year{y} / m / d};
            auto [it, added] = hours.try_emplace(date);
            if (added) it->second.fill(kNaN);
            it->second[h] = t;
        }
        if (hours.empty()) throw std::runtime_error("no rows in the hours file");
        // The record as consecutive days.
        std::vector<model::HourlyDay> record;
        for (sys_days date = hours.begin()->first; date <= hours.rbegin()->first; date += days(1)) {
            model::HourlyDay day{year_month_day{date}, {}};
            day.T.fill(kNaN);
            if (auto found = hours.find(date); found != hours.end()) day.T = found->second;
            record.push_back(day);
        }
        // Each day's extremes where it has at least 18 hours.
        model::DailyExtremes extremes{record.front().date, {}, {}};
        for (const model::HourlyDay& day : record) {
            double low = INFINITY, high = -INFINITY;
            int count = 0;
            for (double t : day.T)
                if (std::isfinite(t)) low = std::min(low, t), high = std::max(high, t), ++count;
            extremes.tmin.push_back(count >= 18 ? low : kNaN);
            extremes.tmax.push_back(count >= 18 ? high : kNaN);
        }
        const model::DatedSun sun = [&](year_month_day date, double clockHours) {
            return station::SunHeightDegreesOn(place, date, clockHours);
        };
        std::map<int, int> completeDays;
        for (const model::HourlyDay& day : record)
            if (Complete(day)) ++completeDays[static_cast<int>(day.date.year())];
        std::vector<int> testYears;
        for (const auto& [y, count] : completeDays)
            if (count >= 100) testYears.push_back(y);
        const bool oneYear = testYears.size() < 2;

        std::map<std::string, std::vector<double>> rmse;
        std::ofstream perDay, residuals;
        if (const char* path = std::getenv("DIURNAL_RESIDUALS")) {
            residuals.open(path);
            residuals << "month,method,hour,range,residual\n";
        }
        if (argc == 4) {
            perDay.open(argv[3]);
            perDay << "date,method,rmse\n";
        }
        for (int testYear : testYears) {
            auto isTest = [&](const model::HourlyDay& day) {
                return oneYear ? static_cast<unsigned>(day.date.day()) % 2 == 1
                               : static_cast<int>(day.date.year()) == testYear;
            };
            std::vector<model::HourlyDay> training = record;
            for (model::HourlyDay& day : training)
                if (isTest(day)) day.T.fill(kNaN);
            // The months' mean days of the training days, and the extended model's fits.
            model::DailyCourseSettings settings;
            settings.latitude = place.latitude;
            std::array<std::optional<model::StationMonth>, 13> monthDays{};
            const bool normalised = std::getenv("DIURNAL_NORMALISED") != nullptr;
            for (int m = 1; m <= 12; ++m) {
                std::array<double, 24> sum{};
                int count = 0;
                for (const model::HourlyDay& day : training)
                    if (static_cast<int>(static_cast<unsigned>(day.date.month())) == m &&
                        Complete(day)) {
                        const auto [lo, hi] = std::minmax_element(day.T.begin(), day.T.end());
                        if (normalised && !(*hi > *lo)) continue;
                        for (int h = 0; h < 24; ++h)
                            sum[h] += normalised ? 10 * (day.T[h] - *lo) / (*hi - *lo) : day.T[h];
                        ++count;
                    }
                if (count < 10) continue;
                model::StationMonth month;
                const station::MonthSun monthSun(place, m);
                for (int h = 0; h < 24; ++h) {
                    month.hours.push_back(h);
                    month.observed.push_back(sum[h] / count);
                }
                month.sun = [monthSun](double x) {
                    return std::max(0.0, monthSun.HeightDegrees(24 * x) * std::numbers::pi / 180);
                };
                monthDays[m] = month;
            }
            if (std::getenv("DIURNAL_MEAN_DAYS"))
                for (int m = 1; m <= 12; ++m)
                    if (monthDays[m]) try {
                            const auto four = model::FitExtended(*monthDays[m]);
                            const auto five =
                                model::FitExtended(*monthDays[m], model::kExtendedStep, true);
                            std::cerr << "mean day " << m << " rms4 " << four.Rms << " rms5 "
                                      << five.Rms << " kLoss " << five.kLoss << " kDay "
                                      << five.kDay << '\n';
                        } catch (const std::exception&) {
                        }
            settings.months = model::FitCourseCoefficients(monthDays, place.latitude,
                                                           std::getenv("DIURNAL_NIGHT_LOSS"));
            std::cerr << "test " << testYear << ':';
            for (int m = 1; m <= 12; ++m)
                std::cerr << ' ' << m << ' '
                          << model::CoefficientSourceName(model::SourceOf(settings.months, m));
            std::cerr << '\n';
            model::FitCourseShares(training, sun, settings.months);
            for (int m = 1; m <= 12; ++m)
                if (settings.months[m])
                    std::cerr << "  " << m << " kNight " << settings.months[m]->kNight << " kMix "
                              << settings.months[m]->kMix << " floor "
                              << settings.months[m]->floorShare << " span "
                              << settings.months[m]->spanShare << '\n';
            for (const model::DailyMethod method : model::DailyMethods()) {
                for (int variant = 0; variant < (method == model::DailyMethod::Model ? 3 : 1);
                     ++variant) {
                    model::DailyCourseSettings used = settings;
                    used.method = method;
                    if (variant == 1) used.months = {};
                    if (variant == 2)
                        for (auto& k : used.months)
                            if (k && k->source == model::CoefficientSource::Constrained) k.reset();
                    const auto rebuilt = model::HourlyFromDaily(extremes, sun, used);
                    std::string name(model::DailyMethodName(method));
                    if (variant == 1) name += " (defaults)";
                    if (variant == 2) name += " (fitted only)";
                    std::size_t r = 0;
                    for (std::size_t i = 0; i < record.size(); ++i) {
                        while (r < rebuilt.size() && rebuilt[r].date < record[i].date)
                            ++r;
                        if (r == rebuilt.size() || rebuilt[r].date != record[i].date) continue;
                        if (!isTest(record[i]) || !Complete(record[i])) continue;
                        // Neighbours with their extremes, as a long daily record has them.
                        if (i == 0 || i + 1 == record.size() || std::isnan(extremes.tmin[i - 1]) ||
                            std::isnan(extremes.tmin[i + 1]))
                            continue;
                        if (oneYear == false && static_cast<int>(record[i].date.year()) != testYear)
                            continue;
                        double squares = 0;
                        for (int h = 0; h < 24; ++h)
                            squares += std::pow(rebuilt[r].T[h] - record[i].T[h], 2);
                        rmse[name].push_back(std::sqrt(squares / 24));
                        if (residuals.is_open() && variant == 0)
                            for (int h = 0; h < 24; ++h)
                                residuals << static_cast<unsigned>(record[i].date.month()) << ','
                                          << name << ',' << h << ','
                                          << extremes.tmax[i] - extremes.tmin[i] << ','
                                          << rebuilt[r].T[h] - record[i].T[h] << '\n';
                        if (perDay.is_open()) {
                            const year_month_day d = record[i].date;
                            perDay << static_cast<int>(d.year()) << '-'
                                   << static_cast<unsigned>(d.month()) << '-'
                                   << static_cast<unsigned>(d.day()) << ',' << name << ','
                                   << rmse[name].back() << '\n';
                        }
                    }
                }
            }
            // The station's empirical curve, the baseline a record's own hours give: for each
            // month and hour the mean over the training days of (T − Tmin)/(Tmax − Tmin), or
            // that curve stretched back to 0…1 where it fits the training days better, scaled to
            // each test day's own extremes.
            std::array<std::array<double, 24>, 13> curve{};
            {
                std::array<std::array<double, 24>, 13> sum{};
                std::array<int, 13> count{};
                for (const model::HourlyDay& day : training) {
                    if (!Complete(day)) continue;
                    const auto [lo, hi] = std::minmax_element(day.T.begin(), day.T.end());
                    if (!(*hi > *lo)) continue;
                    const int m = static_cast<int>(static_cast<unsigned>(day.date.month()));
                    for (int h = 0; h < 24; ++h)
                        sum[m][h] += (day.T[h] - *lo) / (*hi - *lo);
                    ++count[m];
                }
                for (int m = 1; m <= 12; ++m) {
                    if (count[m] == 0) continue;
                    std::array<double, 24> raw{}, stretched{};
                    for (int h = 0; h < 24; ++h)
                        raw[h] = sum[m][h] / count[m];
                    const auto [lo, hi] = std::minmax_element(raw.begin(), raw.end());
                    for (int h = 0; h < 24; ++h)
                        stretched[h] = (raw[h] - *lo) / (*hi - *lo);
                    double rawSquares = 0, stretchedSquares = 0;
                    for (const model::HourlyDay& day : training) {
                        if (!Complete(day) ||
                            static_cast<int>(static_cast<unsigned>(day.date.month())) != m)
                            continue;
                        const auto [dlo, dhi] = std::minmax_element(day.T.begin(), day.T.end());
                        for (int h = 0; h < 24; ++h) {
                            rawSquares += std::pow(*dlo + (*dhi - *dlo) * raw[h] - day.T[h], 2);
                            stretchedSquares +=
                                std::pow(*dlo + (*dhi - *dlo) * stretched[h] - day.T[h], 2);
                        }
                    }
                    curve[m] = stretchedSquares < rawSquares ? stretched : raw;
                }
            }
            for (std::size_t i = 1; i + 1 < record.size(); ++i) {
                if (!isTest(record[i]) || !Complete(record[i])) continue;
                if (std::isnan(extremes.tmin[i - 1]) || std::isnan(extremes.tmin[i + 1])) continue;
                if (oneYear == false && static_cast<int>(record[i].date.year()) != testYear)
                    continue;
                const int m = static_cast<int>(static_cast<unsigned>(record[i].date.month()));
                double squares = 0;
                for (int h = 0; h < 24; ++h)
                    squares += std::pow(extremes.tmin[i] +
                                            (extremes.tmax[i] - extremes.tmin[i]) * curve[m][h] -
                                            record[i].T[h],
                                        2);
                rmse["empirical"].push_back(std::sqrt(squares / 24));
                if (residuals.is_open())
                    for (int h = 0; h < 24; ++h)
                        residuals << static_cast<unsigned>(record[i].date.month()) << ",empirical,"
                                  << h << ',' << extremes.tmax[i] - extremes.tmin[i] << ','
                                  << extremes.tmin[i] +
                                         (extremes.tmax[i] - extremes.tmin[i]) * curve[m][h] -
                                         record[i].T[h]
                                  << '\n';
                if (perDay.is_open()) {
                    const year_month_day d = record[i].date;
                    perDay << static_cast<int>(d.year()) << '-' << static_cast<unsigned>(d.month())
                           << '-' << static_cast<unsigned>(d.day()) << ",empirical,"
                           << rmse["empirical"].back() << '\n';
                }
            }
            if (oneYear) break;
        }
        const double partonLogan = Median(rmse["parton-logan"]);
        for (const auto& [name, values] : rmse) {
            double mean = 0;
            for (double v : values)
                mean += v;
            std::printf(
                "%-20s days %6zu  median RMSE %.3f  mean %.3f  median / parton-logan %.3f\n",
                name.c_str(), values.size(), Median(values), mean / values.size(),
                Median(values) / partonLogan);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
