// The fit of many cells of a grid at once.
#include "cell_fits.h"

#include "auto_fit.h"
#include "fits/determinability.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "number_text.h"
#include "param_fields.h"
#include "place_sun.h"
#include "progress.h"
#include "station_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

namespace grid {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

bool PlaceInRange(const CellInput& cell) {
    return cell.latitude >= -90 && cell.latitude <= 90 && cell.longitude >= -180 &&
           cell.longitude <= 360 && cell.utcOffset >= -14 && cell.utcOffset <= 14 &&
           cell.month >= 1 && cell.month <= 12 && std::floor(cell.month) == cell.month &&
           cell.kNight > 0 && std::isfinite(cell.kNight);
}

// Whether the sun rises at all on the day, looked at every minute: a fit refused for a place
// where it does was refused for another reason (the step, the sample hours), not for the night.
bool SunRises(const station::MonthSun& sun) {
    for (int minute = 0; minute <= 1440; ++minute)
        if (sun.HeightDegrees(minute / 60.0) > 0) return true;
    return false;
}

// A fitted cell's status: the fit's own judgement of its answer first, then a free kNight at the
// edge of the stable range.
CellStatus Judged(const model::Determinability& judged, bool kNightAtEdge) {
    switch (judged.status) {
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
    return kNightAtEdge ? CellStatus::KNightAtEdge : CellStatus::Fitted;
}

// The step field's conversion of minutes to days.
double StepDays(double stepMinutes) {
    return model::Checked(stepMinutes / 60.0L / 24.0L);
}

} // namespace

void CheckCellStep(CellMethod method, double stepMinutes) {
    const std::string typed = model::FormatShortest(stepMinutes);
    const double dt = StepDays(stepMinutes);
    if (method == CellMethod::LeastSquares)
        model::CheckLeastSquaresStep(dt, typed);
    else
        model::CheckStep(dt, typed);
}

CellResults FitCells(const std::vector<double>& hours, const double* observed,
                     const std::vector<CellInput>& cells, CellMethod method, bool freeKNight,
                     double stepMinutes, int threads, const std::atomic<bool>& stop) {
    CheckCellStep(method, stepMinutes);
    const std::size_t count = cells.size();
    const std::size_t bins = hours.size();
    CellResults results;
    for (auto* column : {&results.kDay, &results.TGround, &results.kNight, &results.T0,
                         &results.Rms, &results.MaxDev})
        column->assign(count, kNone);
    results.status.assign(count, static_cast<std::int8_t>(CellStatus::Fitted));
    results.bins.assign(count, 0);
    const double dt = StepDays(stepMinutes);
    const std::string stepText = model::FormatShortest(stepMinutes);

    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto fitCell = [&](std::size_t i,
                             std::array<std::optional<station::MonthSun>, 13>& suns) {
        const CellInput& cell = cells[i];
        if (!PlaceInRange(cell)) {
            results.status[i] = static_cast<std::int8_t>(CellStatus::BadPlace);
            return;
        }
        // A bin without a value is left out, as a station's record leaves out a bin without
        // enough values; a day needs three.
        const double* values = observed + i * bins;
        std::vector<double> at, means;
        for (std::size_t b = 0; b < bins; ++b)
            if (std::isfinite(values[b])) {
                at.push_back(hours[b]);
                means.push_back(values[b]);
            }
        results.bins[i] = static_cast<std::int16_t>(std::min<std::size_t>(means.size(), 32767));
        if (means.size() < 3) {
            results.status[i] = static_cast<std::int8_t>(CellStatus::MissingValues);
            return;
        }
        const int month = static_cast<int>(cell.month);
        // The sun's course on the month's 15th is the thread's own, made once for all clocks;
        // each cell sees it from its place and on its clock.
        auto& monthSun = suns[static_cast<std::size_t>(month)];
        if (!monthSun) monthSun.emplace(station::StationFile{}, month);
        const double longitude = cell.longitude > 180 ? cell.longitude - 360 : cell.longitude;
        const station::MonthSun sun = monthSun->SeenFrom(cell.latitude, longitude, cell.utcOffset);
        const model::StationMonth day{at, means, [&sun](double x) {
                                          const double height = sun.HeightDegrees(24.0 * x);
                                          return height > 0 ? height * (std::numbers::pi / 180)
                                                            : 0.0;
                                      }};
        CellStatus status = CellStatus::Fitted;
        try {
            if (method == CellMethod::LeastSquares) {
                const model::LeastSquaresFit fit =
                    model::FitLeastSquares(day, cell.kNight, dt, freeKNight);
                results.kDay[i] = fit.kDay;
                results.TGround[i] = fit.TGround;
                results.kNight[i] = fit.kNight;
                results.T0[i] = fit.T0;
                results.Rms[i] = fit.Rms;
                results.MaxDev[i] = fit.MaxDev;
                status = Judged(fit.determinability, fit.kNightAtEdge);
            } else {
                // As a station load starts a month's automatic fit.
                double mean = 0;
                for (double value : means)
                    mean += value / static_cast<double>(means.size());
                const model::AutoFitResult fit =
                    model::AutoFit(day, model::StartTexts(mean, mean, cell.kNight,
                                                          station::kFitStartKDay, stepText));
                results.kDay[i] = fit.state.kDay;
                results.TGround[i] = fit.state.TGround;
                results.kNight[i] = fit.state.kNight;
                results.T0[i] =
                    model::ParseReal(fit.texts[static_cast<std::size_t>(model::Field::edT)])
                        .value_or(fit.state.Tbeg);
                results.Rms[i] = fit.state.Rms;
                results.MaxDev[i] = fit.state.MaxDev;
                status = Judged(fit.determinability, false);
            }
        } catch (const model::Cancelled&) {
            throw;
        } catch (const model::UserError&) {
            for (auto* column : {&results.kDay, &results.TGround, &results.kNight, &results.T0,
                                 &results.Rms, &results.MaxDev})
                (*column)[i] = kNone;
            status = SunRises(sun) ? CellStatus::Refused : CellStatus::NoSun;
        }
        results.status[i] = static_cast<std::int8_t>(status);
    };
    const auto work = [&] {
        // Long work within a cell (a fine step) looks at `stop` at its progress reports.
        model::Progress = [&stop](double) {
            if (stop.load(std::memory_order_relaxed)) throw model::Cancelled("interrupted");
        };
        std::array<std::optional<station::MonthSun>, 13> suns;
        try {
            for (std::size_t i = next++; i < count && !stop; i = next++)
                fitCell(i, suns);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
        }
        model::Progress = nullptr;
    };
    const std::size_t used = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)),
                                                     1, std::max<std::size_t>(count, 1));
    {
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < used; ++t)
            pool.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
    if (stop) throw model::Cancelled("interrupted");
    return results;
}

} // namespace grid
