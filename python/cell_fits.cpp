#include "cell_fits.h"

#include "determinability.h"
#include "float_error.h"
#include "least_squares.h"
#include "network.h"
#include "observed_day.h"
#include "place_sun.h"
#include "station_model.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <thread>

namespace grid {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

bool PlaceInRange(const CellInput& cell) {
    return cell.latitude >= -90 && cell.latitude <= 90 && cell.longitude >= -180 &&
           cell.longitude <= 180 && cell.utcOffset >= -14 && cell.utcOffset <= 14 &&
           cell.month >= 1 && cell.month <= 12 && std::floor(cell.month) == cell.month &&
           cell.kNight > 0 && std::isfinite(cell.kNight);
}

// Whether the sun rises at all at one of the fit's steps of the day.
bool SunRises(const station::MonthSun& sun, double dt) {
    const long long steps = std::llround(1 / dt);
    for (long long j = 0; j <= steps; ++j)
        if (sun.HeightDegrees(24.0 * static_cast<double>(j) * dt) > 0) return true;
    return false;
}

// libnova reuses some of what it computed last for a time close enough to the next one, so the
// last digits of a sun depend on the suns computed before it: the first sun in a process came
// out differently from the same sun after others. A sun computed for a date far from any of the
// grid's (1900) before each of the grid's suns gives them the same start, in whatever order,
// thread or Dask worker they are computed, and the same digits as a station's sun.
void ForgetEarlierSuns() {
    using namespace std::chrono;
    station::StationFile equator;
    station::SunHeightDegreesOn(equator, year_month_day{year{1900}, January, day{1}}, 12.0);
}

// The sun's course on the 15th of each month for each clock of the grid, computed once: a grid
// has one or a few clocks, so its cells share twelve or so of them (27 solar positions each).
class SharedSuns {
public:
    const station::MonthSun& For(int month, double utcOffset) {
        const auto key = std::make_pair(month, utcOffset);
        auto found = suns_.find(key);
        if (found == suns_.end()) {
            ForgetEarlierSuns();
            station::StationFile clock;
            clock.utc_offset = utcOffset;
            found = suns_.emplace(key, station::MonthSun(clock, month)).first;
        }
        return found->second;
    }

private:
    std::map<std::pair<int, double>, station::MonthSun> suns_;
};

// A fitted cell's status: the fit's own judgement of its answer first, then a free kNight at the
// edge of the stable range.
CellStatus Judged(const model::LeastSquaresFit& fit) {
    switch (fit.determinability.status) {
    case model::FitStatus::Determined:
        break;
    case model::FitStatus::NoSun:
        return CellStatus::NoSun;
    case model::FitStatus::FlatResponse:
        return CellStatus::FlatResponse;
    case model::FitStatus::NonPositiveKDay:
        return CellStatus::NonPositiveKDay;
    case model::FitStatus::GroundOutOfRange:
        return CellStatus::GroundOutOfRange;
    }
    return fit.kNightAtEdge ? CellStatus::KNightAtEdge : CellStatus::Fitted;
}

} // namespace

CellResults FitCells(const std::vector<double>& hours, const double* observed,
                     const std::vector<CellInput>& cells, bool freeKNight, double stepMinutes,
                     int threads) {
    const std::size_t count = cells.size();
    const std::size_t bins = hours.size();
    CellResults results;
    for (auto* column : {&results.kDay, &results.TGround, &results.kNight, &results.T0,
                         &results.Rms, &results.MaxDev})
        column->assign(count, kNone);
    results.status.assign(count, static_cast<std::int8_t>(CellStatus::Fitted));
    // The step field's conversion of minutes to days.
    const double dt = model::Checked(stepMinutes / 60.0L / 24.0L);

    std::atomic<std::size_t> next{0};
    SharedSuns suns; // used under the model's lock
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            const CellInput& cell = cells[i];
            const double* values = observed + i * bins;
            CellStatus status = CellStatus::Fitted;
            if (!PlaceInRange(cell))
                status = CellStatus::BadPlace;
            else if (std::any_of(values, values + bins, [](double v) { return !std::isfinite(v); }))
                status = CellStatus::MissingValues;
            if (status != CellStatus::Fitted) {
                results.status[i] = static_cast<std::int8_t>(status);
                continue;
            }
            const int month = static_cast<int>(cell.month);
            std::optional<station::MonthSun> sun;
            {
                // libnova keeps state of its own (see ForgetEarlierSuns): one sun at a time.
                const std::lock_guard lock(station::ModelMutex());
                sun = suns.For(month, cell.utcOffset).SeenFrom(cell.latitude, cell.longitude);
            }
            // The place's horizon at each step of the day is libnova's transformation alone,
            // which keeps nothing: the fits run side by side.
            const model::StationMonth day{
                hours, std::vector<double>(values, values + bins), [&sun](double x) {
                    const double height = sun->HeightDegrees(24.0 * x);
                    return height > 0 ? height * (std::numbers::pi / 180) : 0.0;
                }};
            try {
                const model::LeastSquaresFit fit =
                    model::FitLeastSquares(day, cell.kNight, dt, freeKNight);
                results.kDay[i] = fit.kDay;
                results.TGround[i] = fit.TGround;
                results.kNight[i] = fit.kNight;
                results.T0[i] = fit.T0;
                results.Rms[i] = fit.Rms;
                results.MaxDev[i] = fit.MaxDev;
                status = Judged(fit);
            } catch (const model::UserError&) {
                status = SunRises(*sun, dt) ? CellStatus::Refused : CellStatus::NoSun;
            }
            results.status[i] = static_cast<std::int8_t>(status);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = threads > 0 ? static_cast<std::size_t>(threads) : cores;
    const std::size_t used = std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(count, 1));
    {
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < used; ++t)
            pool.emplace_back(work);
        work();
    }
    return results;
}

} // namespace grid
