#pragma once
// The least-squares fit of kDay, TGround and kNight on the command line: one JSON line a month.

#include <string>

namespace cli {

// The least-squares fit of the month that is set up in the model (its station, sun, kNight and
// step, as SelectMonthInFields leaves them), with kNight kept or free, as one JSON line: month,
// kDay, TGround, kNight, T0, Rms, MaxDev, samples ([hour, model, observed] for each sample hour),
// method "least-squares", and kNight_at_edge: true where a free kNight ended at the edge of the
// stable range. With a user's station (station true) also warnings: the list of the month's
// plausibility warnings (a fitted kDay <= 0), empty when there are none. A fit that is refused
// throws its UserError.
std::string LeastSquaresFitLine(int month, bool freeKNight, bool station = false);

} // namespace cli
