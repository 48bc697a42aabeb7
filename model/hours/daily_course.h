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
#include "shapes/shape_day.h"

#include <array>
#include <chrono>
#include <functional>
#include <limits>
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
// station::SunHeightDegreesOn. Called at the 25 full hours 0..24 of each day of the year met
// (the results are kept by month and day; between the hours the height is interpolated by a
// cubic, within some 0.001°), never at once from several threads.
using DatedSun = std::function<double(std::chrono::year_month_day date, double clockHours)>;

// The shape of the model's day in one month: its rates (extended_model.h), and where a day's
// smooth course lies within the day's extremes. The extremes of hourly values lie beyond the
// smooth course by the hour-to-hour weather: the day's course runs from
// Tmin + floorShare·(Tmax − Tmin) at its lowest hour to Tmin + (floorShare + spanShare)·(Tmax −
// Tmin) at its highest, except that those two hours take the day's Tmin and Tmax themselves.
// floorShare = 0 and spanShare = 1 put the smooth course on the extremes.
// Where the rates come from:
//   fitted       the extended model's fit to the month's mean day of the station's record;
//   constrained  the month's mean day fitted with kNight held (the month's free fit leaves kNight
//                and TGround trading off): the closest of the determined fits with kNight at the
//                median of the station's fitted months (where it has none, the default by
//                latitude and season) or at one of a few rates across the range; kMix, the
//                day's shape, from the month's own record;
//   default      DefaultCourseCoefficients: no record of the month, or no fit of it determined.
enum class CoefficientSource { Fitted, Constrained, Default };
// "fitted", "constrained", "default".
std::string_view CoefficientSourceName(CoefficientSource source);

struct CourseCoefficients {
    double kNight = 0;       // 1/day, the relaxation toward TGround
    double kMix = 0;         // 1/day, the deepening of the sun-mixed layer (0: heat balance)
    double floorShare = 0.1; // —
    double spanShare = 0.8;  // —
    double lossRatio = 0;    // —, kLoss / kDay: the night's long-wave loss (extended_model.h)
    CoefficientSource source = CoefficientSource::Fitted;
};

// The coefficients used for a month without fitted ones: medians of the extended model's fits to
// the mean days of real hourly records, by latitude band and half-year (the warm half is April to
// September north of the equator, October to March south of it):
//   |latitude| < 25°:  kNight 4.5/day, kMix 300/day all year;
//   25°–55°:           kNight 2.5, kMix 80 in the warm half; kNight 3, kMix 90 in the cold half;
//   ≥ 55°:             kNight 5, kMix 500 in the warm half; kNight 20, kMix 1000 in the cold half;
// floorShare 0.1 and spanShare 0.8 everywhere; the source `default`.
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

// One HourlyDay for every day with both extremes, in date order. With an empirical shape, a day
// whose sun does not both rise and set (polar night, midnight sun) has NaN at every hour: the
// shapes do not hold there. Throws a UserError, before any work, when tmin and tmax differ in
// length, when a day's Tmin is above its Tmax (naming the date), or when a value is infinite.
std::vector<HourlyDay> HourlyFromDaily(const DailyExtremes& days, const DatedSun& sun,
                                       const DailyCourseSettings& settings);

// One place's days rebuilt one at a time, as HourlyFromDaily rebuilds them: for callers that hold
// many places' days (a grid's cells) and rebuild each place's run in pieces. The sun and the
// model's shape are made for a month and day the first time a date with that month and day is
// asked for, from that date, and kept for every later date with the same month and day (as
// HourlyFromDaily keeps them for the run): a caller that gives each month and day always the same
// date (the first of its whole run) gets the same hours whatever pieces it asks for.
class PlaceDays {
public:
    PlaceDays();
    ~PlaceDays();
    PlaceDays(PlaceDays&&) noexcept;
    PlaceDays& operator=(PlaceDays&&) noexcept;
    // Starts over for another place: its sun and settings; the kept days are dropped.
    void Reset(DatedSun sun, const DailyCourseSettings& settings);
    // The hours of a day with both extremes (tmin ≤ tmax, finite) on `date`; `day` holds the
    // extremes and the neighbours' (the day's own where a neighbour is missing); its sunrise and
    // sunset are the day's own and need not be given.
    std::array<double, 24> Hours(std::chrono::year_month_day date, ShapeDay day);

private:
    struct Kept;
    DatedSun sun_;
    DailyCourseSettings settings_;
    std::vector<Kept> kept_;        // in the order made
    std::array<int, 13 * 32> at_{}; // index into kept_ + 1 by month·32 + day; 0: not made
};

// What a day's hours are summed into.
enum class HourSum {
    HoursInRange,     // the hours with low < T ≤ high
    DegreeHoursAbove, // Σ max(T − base, 0), °C·h
    DegreeHoursBelow, // Σ max(base − T, 0), °C·h
};
struct HourSumSpec {
    HourSum kind = HourSum::HoursInRange;
    double low = -std::numeric_limits<double>::infinity(); // HoursInRange
    double high = std::numeric_limits<double>::infinity(); // HoursInRange
    double base = 0;                                       // the degree-hours
};
// The sum of a day's 24 hours, each value standing for its hour, summed from hour 0 to 23.
double SumOfHours(const std::array<double, 24>& T, const HourSumSpec& sum);

// The model's coefficients of every month that has an observed day (a station's months, as
// station::ModelMonths makes them): kNight and kMix of the extended model's fit
// (extended_model.h, which holds the heat-balance model as kMix = 0), the shares at their
// defaults, the source `fitted`. A month whose free fit is flagged or ends at an edge of a rate's
// range is fitted again with kNight held (FitExtendedWithNight): at the median kNight of the
// months fitted freely (where there are none, at DefaultCourseCoefficients(latitude, month)) and
// at 11 rates log-spaced from 0.3 to 30/day; the determined fit of the least Rms is kept, the
// source `constrained`. A month whose fits are all refused or
// flagged takes DefaultCourseCoefficients (the source `default`), so that FitCourseShares can still
// fit its shares from its days; months without data stay empty (they take the defaults too). With
// `nightLoss` the fits take the night's long-wave loss too (lossRatio). Reads no global state.
std::array<std::optional<CourseCoefficients>, 13>
FitCourseCoefficients(std::span<const std::optional<StationMonth>, 13> months, double latitude,
                      bool nightLoss = false);

// Where month m's coefficients in `months` come from (`default` for an empty month).
CoefficientSource SourceOf(const std::array<std::optional<CourseCoefficients>, 13>& months, int m);

// Fits floorShare and spanShare of each month in `months` that has coefficients, from an hourly
// record's days (hours 0..23 of the station's standard time, NaN where missing, in date order;
// a day's neighbours are the days of the dates before and after it where the record has them):
// the least-squares shares of the month's days that have all 24 hours, the day's lowest and
// highest hours left out (they take the extremes themselves); a neighbour without its extremes
// counts with the day's own, as HourlyFromDaily takes it. A month with fewer than 10 such days
// keeps its shares.
void FitCourseShares(std::span<const HourlyDay> record, const DatedSun& sun,
                     std::array<std::optional<CourseCoefficients>, 13>& months);

} // namespace model
