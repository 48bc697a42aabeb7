#pragma once
// Hourly temperatures rebuilt from daily extremes.
//
// The long daily records and climate-model output hold only each day's Tmin and Tmax; this
// rebuilds the hours between them, with the model or with one of the empirical shapes:
//   model         the model's periodic day under the day's sun, with the station's month
//                 coefficients (kNight, kSun: extended_model.h), scaled so that its hourly
//                 values reach exactly the day's Tmin and Tmax (the kDay and TGround of the day);
//   parton-logan  Parton & Logan 1981 with its published constants for air at 150 cm;
//   linvill       Linvill 1990;
//   wave          the WAVE cosine pieces (Weiss & Hays 2005);
//   cesaraccio    Cesaraccio et al. 2001.
// Each shape's file (parton_logan.h, linvill.h, wave.h, cesaraccio.h) cites its paper.
//
// Days are dates of the station's standard time; a day's hours are 0..23, T at the full hour.
// The input is a run of consecutive dates with their Tmin and Tmax, NaN where missing. A day's
// night joins the next one: the hours after the day's maximum fall toward the next day's Tmin,
// the hours before its minimum come down from the previous day's Tmax (the day's own extremes
// where a neighbour is missing). For `model` the day's hourly values reach exactly its Tmin and
// Tmax and stay between them.

#include "observed_day.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace model {

enum class DailyMethod { Model, PartonLogan, Linvill, Wave, Cesaraccio };

// Every method in the order above.
std::span<const DailyMethod> DailyMethods();
// "model", "parton-logan", "linvill", "wave", "cesaraccio".
std::string_view DailyMethodName(DailyMethod method);
// The method of a name as above, or nothing.
std::optional<DailyMethod> ParseDailyMethod(std::string_view name);

// The sun of the place: the height of the sun's centre in degrees (negative below the horizon)
// at `clockHours` (0..24) of the station's standard time on `date`; for a station,
// station::SunHeightDegreesOn. Called a few hundred times for each day of the year met (the
// results are kept by month and day), never at once from several threads.
using DatedSun = std::function<double(std::chrono::year_month_day date, double clockHours)>;

// The shape of the model's day in one month: its relaxation rates (extended_model.h).
struct CourseCoefficients {
    double kNight = 0; // 1/day, the relaxation toward TGround with the sun down
    double kSun = 0;   // 1/day per unit of sin(sun height): added to kNight while the sun is up
};

// The coefficients used for a month without fitted ones: the medians fitted on real records,
// by latitude and season.
CourseCoefficients DefaultCourseCoefficients(double latitude, int month);

struct DailyExtremes {
    std::chrono::year_month_day first; // the date of tmin[0] and tmax[0]
    std::vector<double> tmin;          // °C, one per consecutive date, NaN where missing
    std::vector<double> tmax;          // °C, as many as tmin
};

struct DailyCourseSettings {
    DailyMethod method = DailyMethod::Model;
    double latitude = 0; // degrees north: the default coefficients
    // For `model`: the coefficients of months 1..12 (entry 0 unused); a month without them
    // takes DefaultCourseCoefficients(latitude, month).
    std::array<std::optional<CourseCoefficients>, 13> months{};
};

struct HourlyDay {
    std::chrono::year_month_day date;
    std::array<double, 24> T{}; // °C at 0..23 h of the station's standard time
};

// One HourlyDay for every day with both extremes, in date order. Throws a UserError, before any
// work, when tmin and tmax differ in length, when a day's Tmin is above its Tmax (naming the
// date), or when a value is infinite.
std::vector<HourlyDay> HourlyFromDaily(const DailyExtremes& days, const DatedSun& sun,
                                       const DailyCourseSettings& settings);

// The model's coefficients of every month that has an observed day (a station's months, as
// station::ModelMonths makes them): the extended model's fit (extended_model.h), or where it
// fits no better than the heat-balance model with a free kNight, that one's kNight and
// kSun = 0. Months without data, or whose fit is refused or flagged, stay empty. Reads no global
// state.
std::array<std::optional<CourseCoefficients>, 13>
FitCourseCoefficients(std::span<const std::optional<StationMonth>, 13> months);

} // namespace model
