#pragma once
// A user's station as the model runs it: a month's bins as the sample hours and observed values,
// the sun of the place, and the start values that a month selection writes into the fields,
// fitted for every month when the station is loaded.

#include "message.h"
#include "observed_day.h"
#include "place_sun.h"
#include "station.h"

#include <array>
#include <optional>

namespace model {
class FieldSet;
}

namespace station {

// Month m (which has data) of the station: its bins and the sun of the place on its 15th.
model::StationMonth ModelMonth(const Station& station, int month);
// The same with the sun of the place on the month's 15th given.
model::StationMonth ModelMonth(const Station& station, int month, const MonthSun& sun);
// Every month with data as ModelMonth makes it; the others and entry 0 empty.
using ModelMonths = std::array<std::optional<model::StationMonth>, 13>;

// What a month selection writes into the fields, as the built-in station's fitted tables are.
struct StartValues {
    double TGround = 0; // °C
    double T0 = 0;      // °C
    double kNight = 0;  // 1/day
    double kDay = 0;    // °C/day
};
// One set per month with data, none for the others; entry 0 unused.
using MonthStarts = std::array<std::optional<StartValues>, 13>;

// Where the automatic fit of every month starts when a station is loaded, and its step.
inline constexpr double kFitStartKDay = 50;
inline constexpr const char* kFitStepText = "10"; // minutes, as typed into the step field

// Fits every month with data with the automatic fit, from kDay = 50, TGround and T0 = the
// month's observed mean and the station's kNight, at a 10-minute step; the fitted values are
// the fields' texts after the fit. A month whose fit is refused or stopped, or whose fitted
// values are no answer (determinability.h), keeps those start values. Reports progress through
// model::Progress (each month a share) and may be cancelled there. The model's state is as before,
// however it ends.
MonthStarts FitMonths(const Station& station);
// The same with the station's months made beforehand, so that their suns are made once.
MonthStarts FitMonths(const Station& station, const ModelMonths& months);

// The month selection of a user's station, as the window and the command line make it: month m's
// observed day and sun into the model, its start values written into the fields with three
// decimals and read back, T from edT, and t = 0. Requires the built-in tables (for CurDate).
void SelectMonth(const Station& station, const StartValues& values, int month,
                 model::FieldSet& fields);
// The same for `station`, or for the built-in station when it is null: the month's sun
// coefficients (Refresh_abd) instead of a station's observed day and sun.
void SelectMonth(const Station* station, const StartValues& values, int month,
                 model::FieldSet& fields);

// The warning for a month whose fitted kDay is not positive: the sun would cool the air, which
// a record on the wrong clock (UTC declared as local time, the wrong sign of utc_offset or of the
// longitude) makes the fit find. Nothing when kDay > 0.
std::optional<model::Message> FitWarning(int month, double kDay);

} // namespace station
