// A network of stations fitted month by month on several threads, a row per station and month.
#include "network.h"

#include "auto_fit.h"
#include "day_run.h"
#include "fits/determinability.h"
#include "fits/extended_model.h"
#include "fits/least_squares.h"
#include "number_text.h"
#include "param_fields.h"
#include "progress.h"
#include "state.h"
#include "station.h"
#include "station_model.h"
#include "tables.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <map>
#include <numeric>
#include <thread>

namespace station {

std::mutex& ModelMutex() {
    static std::mutex mutex;
    return mutex;
}

const std::vector<std::string>& NetworkColumns() {
    static const std::vector<std::string> columns{
        "station",  "name", "latitude",      "longitude",
        "month",    "bins", "observed_mean", "observed_range",
        "method",   "kDay", "TGround",       "kNight",
        "T0",       "Rms",  "MaxDev",        "kNight_at_edge",
        "warnings", "error"};
    return columns;
}

std::vector<std::string> NetworkColumns(const NetworkOptions& options) {
    std::vector<std::string> columns = NetworkColumns();
    if (options.extended || options.shape) columns.emplace_back("parameters");
    return columns;
}

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

void ClearNumbers(NetworkRow& row) {
    row.kDay = row.TGround = row.kNight = row.T0 = row.Rms = row.MaxDev = kNone;
}

// Numbers that the observations cannot determine (the model's determinability rule) are written
// with the warning "ill_conditioned" and why: flat_response, non_positive_kday or
// ground_out_of_range.
void Warn(NetworkRow& row, const model::Determinability& judged) {
    if (!judged.Flagged()) return;
    row.warnings = std::string("ill_conditioned;") + model::StatusKey(judged.status);
}

// Month m fitted as `fit --station … --month m` fits it: the month selection's field texts (the
// station's start values and the step), then the fit, on a state and fields of the month's own so
// that stations are fitted side by side.
void FitMonth(const model::StationMonth& month, const StartValues& starts,
              const NetworkOptions& options, NetworkRow& row) {
    if (options.shape) {
        const model::ShapeFit fit = model::FitShape(*options.shape, month);
        row.Rms = fit.Rms;
        row.MaxDev = fit.MaxDev;
        for (const auto& [name, value] : fit.parameters)
            row.parameters +=
                (row.parameters.empty() ? "" : ";") + name + '=' + model::FormatShortest(value);
        return;
    }
    const model::FieldTexts texts =
        model::StartTexts(starts.TGround, starts.T0, starts.kNight, starts.kDay,
                          options.step.value_or(model::HeadlessFields().Text(model::Field::edDt)));
    if (options.method == FitMethod::LeastSquares) {
        // kNight and the step as the fields read them.
        model::ModelState state;
        model::HeadlessFields fields(state);
        for (int i = 0; i < model::kFieldCount; ++i)
            fields.SetText(static_cast<model::Field>(i), texts[static_cast<std::size_t>(i)]);
        for (int i = 0; i < model::kFieldCount; ++i)
            model::FieldChanged(fields, static_cast<model::Field>(i), state);
        model::CheckLeastSquaresStep(state.dt, fields.Text(model::Field::edDt));
        if (options.extended) {
            const model::ExtendedFit fit = model::FitExtended(month, state.dt);
            row.kDay = fit.kDay;
            row.TGround = fit.TGround;
            row.kNight = fit.kNight;
            row.T0 = fit.T0;
            row.Rms = fit.Rms;
            row.MaxDev = fit.MaxDev;
            row.kNightAtEdge = fit.rateAtEdge;
            row.parameters = "kMix=" + model::FormatShortest(fit.kMix);
            Warn(row, fit.determinability);
            return;
        }
        const model::LeastSquaresFit fit =
            model::FitLeastSquares(month, state.kNight, state.dt, options.freeKNight);
        row.kDay = fit.kDay;
        row.TGround = fit.TGround;
        row.kNight = fit.kNight;
        row.T0 = fit.T0;
        row.Rms = fit.Rms;
        row.MaxDev = fit.MaxDev;
        row.kNightAtEdge = fit.kNightAtEdge;
        Warn(row, fit.determinability);
        return;
    }
    const model::AutoFitResult fit = model::AutoFit(month, texts);
    Warn(row, fit.determinability);
    row.kDay = fit.state.kDay;
    row.TGround = fit.state.TGround;
    row.kNight = fit.state.kNight;
    // The start temperature the field shows after the fit, as `fit` prints it.
    row.T0 = model::ParseReal(fit.texts[static_cast<std::size_t>(model::Field::edT)])
                 .value_or(fit.state.Tbeg);
    row.Rms = fit.state.Rms;
    row.MaxDev = fit.state.MaxDev;
}

// The sun's course of each month and clock, made once for all the stations of a network: its
// right ascension and declination depend only on the time, so stations on one clock share them
// and only the horizon is each station's own (MonthSun::SeenFrom). The suns are libnova's work
// and take its lock; shared, a network of one clock makes twelve instead of twelve a station.
// Every sun starts from a forgotten nutation, so a shared one has the digits of the station's own.
class SharedSuns {
public:
    MonthSun For(const StationFile& place, int month) {
        const std::lock_guard lock(mutex_);
        const auto key = std::make_pair(month, place.utc_offset);
        auto found = suns_.find(key);
        if (found == suns_.end()) {
            StationFile clock;
            clock.utc_offset = place.utc_offset;
            found = suns_.emplace(key, MonthSun(clock, month)).first;
        }
        return found->second.SeenFrom(place.latitude, place.longitude);
    }

private:
    std::mutex mutex_;
    std::map<std::pair<int, double>, MonthSun> suns_;
};

std::vector<NetworkRow> FitStationRows(const std::string& path, const NetworkOptions& options,
                                       const std::atomic<bool>* stop, SharedSuns& suns) {
    NetworkRow head;
    head.station = path;
    head.method = options.shape      ? std::string(model::ShapeMethodName(*options.shape))
                  : options.extended ? "extended"
                  : options.method == FitMethod::Auto ? "auto"
                                                      : "least-squares";
    ClearNumbers(head);
    Station loaded;
    try {
        // A large record takes a while: the stop flag is looked at as it is read.
        loaded = LoadStation(path, [stop](double) {
            if (stop && *stop) throw model::Cancelled("interrupted");
        });
    } catch (const model::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        head.latitude = head.longitude = head.observedMean = head.observedRange = kNone;
        head.error = error.what();
        if (const auto* userError = dynamic_cast<const model::UserError*>(&error))
            if (userError->Format()) head.errorMessage = *userError->Format();
        return {head};
    }
    head.name = loaded.file.name;
    head.latitude = loaded.file.latitude;
    head.longitude = loaded.file.longitude;

    std::vector<NetworkRow> rows;
    ModelMonths months;
    for (int month = 1; month <= 12; ++month)
        if (loaded.record.months[static_cast<std::size_t>(month)].HasData())
            months[static_cast<std::size_t>(month)] =
                ModelMonth(loaded, month, suns.For(loaded.file, month));
    const MonthStarts starts = FitMonths(loaded, months);
    for (int month = 1; month <= 12; ++month) {
        if (stop && *stop) throw model::Cancelled("interrupted");
        NetworkRow row = head;
        row.month = month;
        const MonthBins& bins = loaded.record.months[static_cast<std::size_t>(month)];
        row.bins = static_cast<int>(bins.hours.size());
        if (!bins.HasData()) {
            row.observedMean = row.observedRange = kNone;
            row.warnings = "no_data";
            rows.push_back(std::move(row));
            continue;
        }
        row.observedMean = std::accumulate(bins.means.begin(), bins.means.end(), 0.0) /
                           static_cast<double>(bins.means.size());
        const auto [low, high] = std::minmax_element(bins.means.begin(), bins.means.end());
        row.observedRange = *high - *low;
        try {
            FitMonth(*months[static_cast<std::size_t>(month)],
                     *starts[static_cast<std::size_t>(month)], options, row);
        } catch (const model::Cancelled&) {
            throw;
        } catch (const model::UserError& error) {
            ClearNumbers(row);
            row.kNightAtEdge = false;
            row.parameters.clear();
            row.error = error.what();
            if (error.Format()) row.errorMessage = *error.Format();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<NetworkRow> FitStationRows(const std::string& path, const NetworkOptions& options,
                                       const std::atomic<bool>* stop) {
    SharedSuns suns;
    return FitStationRows(path, options, stop, suns);
}

void FitNetwork(const std::vector<std::string>& paths, const NetworkOptions& options, int jobs,
                const std::function<void(std::size_t, std::vector<NetworkRow>&)>& deliver,
                const std::function<void(double)>& poll) {
    const std::size_t count = paths.size();
    std::vector<std::optional<std::vector<NetworkRow>>> done(count);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    SharedSuns suns;

    const auto work = [&] {
        // A month's fit looks at `stop` at its progress reports, so that a long one (a fine step)
        // ends within its step loop.
        model::Progress = [&stop](double) {
            if (stop) throw model::Cancelled("interrupted");
        };
        while (!stop) {
            const std::size_t index = next++;
            if (index >= count) return;
            try {
                std::vector<NetworkRow> rows = FitStationRows(paths[index], options, &stop, suns);
                const std::lock_guard lock(mutex);
                done[index] = std::move(rows);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!failure) failure = std::current_exception();
                stop = true;
            }
            finished.notify_all();
        }
    };
    const std::size_t threads = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)),
                                                        1, std::max<std::size_t>(count, 1));
    std::vector<std::jthread> pool;
    for (std::size_t i = 0; i < threads; ++i)
        pool.emplace_back(work);

    try {
        for (std::size_t delivered = 0; delivered < count;) {
            std::unique_lock lock(mutex);
            // Woken by every finished station; the timeout only lets `poll` see Ctrl+C.
            finished.wait_for(lock, std::chrono::milliseconds(100),
                              [&] { return done[delivered].has_value() || failure != nullptr; });
            if (failure && !done[delivered]) std::rethrow_exception(failure);
            std::optional<std::vector<NetworkRow>> rows;
            if (done[delivered]) rows.swap(done[delivered]);
            lock.unlock();
            if (rows) deliver(delivered++, *rows);
            if (poll) poll(static_cast<double>(delivered) / static_cast<double>(count));
        }
    } catch (...) {
        stop = true;
        pool.clear(); // joins: no worker outlives what it writes into
        throw;
    }
}

} // namespace station
