// The compiled part of the Python package diurnal_temp: a thin layer over the model and the
// station. It converts arguments and results; the package's Python layer gives them their
// signatures, checks and documentation. The arithmetic is the model's, the same as the command
// line's and the window's, on a state of each call's own: calls run side by side on threads.
//
// Every call that works runs the work on a thread of its own while the calling thread waits
// with the GIL released and looks at the interpreter's signals: Ctrl+C stops the work at its
// next progress report and raises KeyboardInterrupt.

#include "auto_fit.h"
#include "cell_fits.h"
#include "daily/daily_hours.h"
#include "daily_bindings.h"
#include "day_run.h"
#include "escape.h"
#include "fits/determinability.h"
#include "fits/extended_model.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "grid_hours_bindings.h"
#include "interruptible.h"
#include "month_day.h"
#include "network.h"
#include "number_text.h"
#include "observed_day.h"
#include "output_file.h"
#include "param_fields.h"
#include "place_sun.h"
#include "progress.h"
#include "record/record.h"
#include "shapes/shape_fit.h"
#include "state.h"
#include "station.h"
#include "station_error.h"
#include "station_model.h"
#include "tables.h"
#include "user_language.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>
#include <unistd.h>

namespace py = pybind11;

namespace {

using python_work::Interruptible;

// ---- Stations --------------------------------------------------------------------------------

// A loaded station with the start values of its months, as a station load fits them: all a call
// needs, read once (a record changed or deleted afterwards changes nothing), and pickled whole.
struct PyStation {
    station::Station station;
    station::MonthStarts starts;
    std::vector<std::string> warnings; // the record's, in the user's language
    std::string record;                // Station.from_record: the record it was made from
    // The hourly record's values at the full hours of its days, for the coefficients of the
    // model's day that hours from daily extremes take; fitted from them at the first call.
    std::vector<model::HourlyDay> days;
    std::mutex courseMutex;
    std::optional<station::CourseMonths> course;
};

const station::CourseMonths& CourseMonthsOf(PyStation& s) {
    const std::lock_guard<std::mutex> lock(s.courseMutex);
    if (!s.course) s.course = station::FitCourseMonths(s.station, s.days);
    return *s.course;
}

void TakeWarnings(PyStation& loaded) {
    for (const model::Message& warning : loaded.station.record.warnings)
        loaded.warnings.push_back(messages::UserText(warning));
}

std::shared_ptr<PyStation> Load(const std::string& path) {
    return Interruptible([&](const std::atomic<bool>& stop) {
        auto loaded = std::make_shared<PyStation>();
        station::HourlyRecordDays read =
            station::LoadStationWithDays(station::ReadStationFile(path), [&stop](double) {
                if (stop) throw model::Cancelled("interrupted");
            });
        loaded->station = std::move(read.station);
        loaded->days = std::move(read.days);
        loaded->starts = station::FitMonths(loaded->station);
        TakeWarnings(*loaded);
        return loaded;
    });
}

// A station file written from the keywords (a JSON text) into a private directory and read by
// the station reader, so that every key of the station file is a keyword. Messages name the
// record; the station keeps no path of the file, which is gone.
std::shared_ptr<PyStation> FromRecord(const std::string& record, const std::string& keysJson) {
    std::string directory =
        (std::filesystem::temp_directory_path() / "diurnal-temp-XXXXXX").string();
    if (!::mkdtemp(directory.data()))
        throw std::runtime_error("cannot create a temporary directory");
    const std::filesystem::path stationPath =
        std::filesystem::path(directory) /
        (std::filesystem::path(record).stem().string() + ".json");
    struct Cleanup {
        std::string directory;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        }
    } cleanup{directory};
    std::ofstream(stationPath) << keysJson;
    try {
        std::shared_ptr<PyStation> loaded = Load(stationPath.string());
        loaded->station.file.path.clear();
        loaded->record = record;
        return loaded;
    } catch (const station::StationError& error) {
        // The file was ours: the user knows it as the record and the keywords.
        std::string message = messages::UserText(error);
        const std::string ours = stationPath.string();
        for (std::size_t at; (at = message.find(ours)) != std::string::npos;)
            message.replace(at, ours.size(), record + " (from_record)");
        throw station::StationError(message);
    }
}

const station::MonthBins& Bins(const PyStation& self, int month) {
    return self.station.record.months[static_cast<std::size_t>(month)];
}

template <typename T> py::array_t<T> Array(const std::vector<T>& values) {
    return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
}

// The version of a pickled station's state: 2 holds the hourly record's days.
constexpr int kStationState = 2;

// A station as plain values, for pickling: everything the fits, hours from daily extremes and
// the attributes read.
py::tuple StationState(const PyStation& s) {
    const station::StationFile& f = s.station.file;
    py::list months, starts;
    for (std::size_t m = 0; m < 13; ++m) {
        const station::MonthBins& bins = s.station.record.months[m];
        months.append(py::make_tuple(bins.hours, bins.times, bins.means, bins.counts));
        const auto& start = s.starts[m];
        starts.append(start ? py::object(py::make_tuple(start->TGround, start->T0, start->kNight,
                                                        start->kDay))
                            : py::object(py::none()));
    }
    // The days as two arrays: days since 1970-01-01, and 24 values each.
    const auto dayCount = static_cast<py::ssize_t>(s.days.size());
    py::array_t<long long> dayNumbers(dayCount);
    py::array_t<double> dayValues({dayCount, py::ssize_t{24}});
    for (py::ssize_t i = 0; i < dayCount; ++i) {
        const model::HourlyDay& day = s.days[static_cast<std::size_t>(i)];
        dayNumbers.mutable_at(i) = std::chrono::sys_days{day.date}.time_since_epoch().count();
        for (py::ssize_t h = 0; h < 24; ++h)
            dayValues.mutable_at(i, h) = day.T[static_cast<std::size_t>(h)];
    }
    return py::make_tuple(
        kStationState, f.path, f.name, f.latitude, f.longitude, f.utc_offset, f.observations,
        f.bin_minutes, f.min_count, f.kNight, s.station.record.rows, s.station.record.skipped,
        s.station.record.duplicates, s.warnings, s.record, months, starts, dayNumbers, dayValues);
}

std::shared_ptr<PyStation> StationFromState(const py::tuple& state) {
    if (state.size() >= 1 && py::isinstance<py::int_>(state[0]) && state[0].cast<int>() == 1)
        throw py::value_error("a station pickled by an older diurnal_temp, without its hourly "
                              "record's days: load the station again");
    if (state.size() != 19 || state[0].cast<int>() != kStationState)
        throw py::value_error("not the state of a diurnal_temp station");
    auto s = std::make_shared<PyStation>();
    station::StationFile& f = s->station.file;
    f.path = state[1].cast<std::string>();
    f.name = state[2].cast<std::string>();
    f.latitude = state[3].cast<double>();
    f.longitude = state[4].cast<double>();
    f.utc_offset = state[5].cast<double>();
    f.observations = state[6].cast<std::string>();
    f.bin_minutes = state[7].cast<int>();
    f.min_count = state[8].cast<int>();
    f.kNight = state[9].cast<double>();
    s->station.record.rows = state[10].cast<long long>();
    s->station.record.skipped = state[11].cast<long long>();
    s->station.record.duplicates = state[12].cast<long long>();
    s->warnings = state[13].cast<std::vector<std::string>>();
    s->record = state[14].cast<std::string>();
    const auto months = state[15].cast<py::list>();
    const auto starts = state[16].cast<py::list>();
    for (std::size_t m = 0; m < 13; ++m) {
        const auto bins = months[m].cast<py::tuple>();
        station::MonthBins& into = s->station.record.months[m];
        into.hours = bins[0].cast<std::vector<double>>();
        into.times = bins[1].cast<std::vector<double>>();
        into.means = bins[2].cast<std::vector<double>>();
        into.counts = bins[3].cast<std::vector<long long>>();
        if (!starts[m].is_none()) {
            const auto v = starts[m].cast<py::tuple>();
            s->starts[m] = station::StartValues{v[0].cast<double>(), v[1].cast<double>(),
                                                v[2].cast<double>(), v[3].cast<double>()};
        }
    }
    const auto dayNumbers = state[17].cast<py::array_t<long long, py::array::c_style>>();
    const auto dayValues = state[18].cast<py::array_t<double, py::array::c_style>>();
    if (dayValues.ndim() != 2 || dayValues.shape(1) != 24 ||
        dayValues.shape(0) != dayNumbers.size())
        throw py::value_error("not the state of a diurnal_temp station");
    s->days.resize(static_cast<std::size_t>(dayNumbers.size()));
    for (py::ssize_t i = 0; i < dayNumbers.size(); ++i) {
        model::HourlyDay& day = s->days[static_cast<std::size_t>(i)];
        day.date =
            std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{dayNumbers.at(i)}}};
        for (py::ssize_t h = 0; h < 24; ++h)
            day.T[static_cast<std::size_t>(h)] = dayValues.at(i, h);
    }
    return s;
}

// ---- A month's fit -----------------------------------------------------------------------------

// The step as typed into the step field: the shortest text of the number, which reads back as
// the same double.
std::string StepText(double minutes) {
    return model::FormatShortest(minutes);
}

// The month's observed day and sun, and the start values that `fit --station … --month m` (or
// without a station) selects; the month must have data.
struct MonthChoice {
    model::StationMonth day;
    station::StartValues starts;
};

MonthChoice ChooseMonth(const PyStation* self, int month) {
    if (!self)
        return {model::BuiltInMonth(month),
                {model::Fit_TGround[month], model::Fit_T0[month], model::Fit_kNight[month],
                 model::Fit_kDay[month]}};
    if (!self->starts[static_cast<std::size_t>(month)])
        throw model::UserError(model::Message(
            "CommandLine",
            QT_TRANSLATE_NOOP("CommandLine",
                              "Месяц %1: в наблюдениях станции \"%2\" за этот месяц меньше трёх "
                              "интервалов с данными; его нельзя выбрать."),
            std::to_string(month),
            model::EscapeForMessage(self->station.file.path.empty() ? self->record
                                                                    : self->station.file.path)));
    return {station::ModelMonth(self->station, month),
            *self->starts[static_cast<std::size_t>(month)]};
}

// The fields of a month selection with these texts, read into `state`.
void SelectTexts(model::HeadlessFields& fields, model::ModelState& state,
                 const model::FieldTexts& texts) {
    for (int i = 0; i < model::kFieldCount; ++i)
        fields.SetText(static_cast<model::Field>(i), texts[static_cast<std::size_t>(i)]);
    for (int i = 0; i < model::kFieldCount; ++i)
        model::FieldChanged(fields, static_cast<model::Field>(i), state);
}

// Whether a fit is an answer, as the command line's JSON line states it.
void PutJudgement(py::dict& out, const model::Determinability& judged) {
    out["ill_conditioned"] = judged.Flagged();
    out["status"] = model::StatusKey(judged.status);
    out["reason"] = judged.Flagged()
                        ? py::object(py::str(messages::UserText(model::Reason(judged.status))))
                        : py::object(py::none());
    out["condition_number"] = judged.conditionNumber;
}

struct FitOutcome {
    double kDay = 0, TGround = 0, kNight = 0, T0 = 0, Rms = 0, MaxDev = 0;
    bool kNightAtEdge = false;
    model::Determinability judged;
    std::vector<double> hours, model, observed; // the samples
    std::vector<double> dayHours, dayT;         // the day drawn after the fit
    std::optional<double> t;
    std::optional<long long> days;
    std::vector<std::string> warnings;
};

FitOutcome Fit(const PyStation* self, int month, const std::string& method, bool freeKNight,
               double stepMinutes, std::optional<double> kNight) {
    const MonthChoice choice = ChooseMonth(self, month);
    const model::FieldTexts texts = model::StartTexts(choice.starts.TGround, choice.starts.T0,
                                                      kNight ? *kNight : choice.starts.kNight,
                                                      choice.starts.kDay, StepText(stepMinutes));
    FitOutcome result;
    // Hours after the drawn day's start, the first point the observer receives.
    std::optional<double> dayStart;
    const model::Observer draw = [&](double t, double T) {
        if (!dayStart) dayStart = t;
        result.dayHours.push_back(24.0 * (t - *dayStart));
        result.dayT.push_back(T);
    };
    if (method == "least-squares") {
        model::ModelState state;
        model::HeadlessFields fields(state);
        SelectTexts(fields, state, texts);
        model::CheckLeastSquaresStep(state.dt, fields.Text(model::Field::edDt));
        const model::LeastSquaresFit fit =
            model::FitLeastSquares(choice.day, state.kNight, state.dt, freeKNight);
        result.kDay = fit.kDay;
        result.TGround = fit.TGround;
        result.kNight = fit.kNight;
        result.T0 = fit.T0;
        result.Rms = fit.Rms;
        result.MaxDev = fit.MaxDev;
        result.kNightAtEdge = fit.kNightAtEdge;
        result.judged = fit.determinability;
        result.hours = fit.hours;
        result.model = fit.model;
        result.observed = fit.observed;
        // The day the window draws after this fit, from the periodic start at t = 0: the fit's
        // values written into the fields and read back. The fit stands without its drawn day:
        // values the fields cannot take leave it empty.
        if (!fit.kNightAtEdge) {
            try {
                model::MonthDay drawn(choice.day);
                model::ModelState& s = drawn.state;
                model::HeadlessFields shown(s);
                SelectTexts(shown, s, texts);
                model::WriteStartValues(shown, fit.TGround, fit.T0, fit.kNight, fit.kDay);
                model::ReadReal(shown, model::Field::edT0, s.TGround);
                model::ReadReal(shown, model::Field::edNight, s.kNight);
                model::ReadReal(shown, model::Field::edDay, s.kDay);
                model::ReadStep(shown, s.dt);
                model::ReadReal(shown, model::Field::edT, s.T);
                s.t = 0;
                model::RunOneDay(drawn.Context(), draw);
            } catch (const model::Cancelled&) {
                throw;
            } catch (const model::UserError&) {
                result.dayHours.clear();
                result.dayT.clear();
            }
        }
    } else {
        model::FitTrace trace;
        const model::AutoFitResult fit = model::AutoFit(choice.day, texts, 0, &trace, draw);
        result.kDay = fit.state.kDay;
        result.TGround = fit.state.TGround;
        result.kNight = fit.state.kNight;
        result.T0 = model::ParseReal(fit.texts[static_cast<std::size_t>(model::Field::edT)])
                        .value_or(fit.state.Tbeg);
        result.Rms = fit.state.Rms;
        result.MaxDev = fit.state.MaxDev;
        result.judged = fit.determinability;
        result.hours = choice.day.hours;
        result.model = fit.state.Ti;
        result.observed = choice.day.observed;
        result.t = fit.state.t;
        result.days = static_cast<long long>(trace.dayEnds.size()) + 1;
    }
    // The warnings the command line prints for a user's station.
    if (self)
        if (const auto warning = station::FitWarning(month, result.kDay))
            result.warnings.push_back(messages::UserText(*warning));
    return result;
}

// The sample hours of a fit with its course and the observed means there.
py::dict Samples(const std::vector<double>& hours, const std::vector<double>& model,
                 const std::vector<double>& observed) {
    py::dict out;
    out["hours"] = Array(hours);
    out["model"] = Array(model);
    out["observed"] = Array(observed);
    return out;
}

py::dict FitDict(const FitOutcome& r) {
    py::dict out = Samples(r.hours, r.model, r.observed);
    out["kDay"] = r.kDay;
    out["TGround"] = r.TGround;
    out["kNight"] = r.kNight;
    out["T0"] = r.T0;
    out["Rms"] = r.Rms;
    out["MaxDev"] = r.MaxDev;
    out["kNight_at_edge"] = r.kNightAtEdge;
    PutJudgement(out, r.judged);
    out["warnings"] = r.warnings;
    out["day_hours"] = Array(r.dayHours);
    out["day_T"] = Array(r.dayT);
    out["t"] = r.t ? py::object(py::float_(*r.t)) : py::object(py::none());
    out["days"] = r.days ? py::object(py::int_(*r.days)) : py::object(py::none());
    return out;
}

// ---- The fits beside the model's own -----------------------------------------------------------

// The extended model fitted to a month as `fit --model extended` fits it: the month's observed day
// and sun, the step as typed into the step field (refused as the least-squares fit refuses it),
// and the warnings of a user's station.
py::dict FitExtendedMonth(const PyStation* self, int month, double stepMinutes) {
    struct Outcome {
        model::ExtendedFit fit;
        std::vector<std::string> warnings;
    };
    const Outcome outcome = Interruptible([&](const std::atomic<bool>&) {
        const MonthChoice choice = ChooseMonth(self, month);
        const model::FieldTexts texts =
            model::StartTexts(choice.starts.TGround, choice.starts.T0, choice.starts.kNight,
                              choice.starts.kDay, StepText(stepMinutes));
        model::ModelState state;
        model::HeadlessFields fields(state);
        SelectTexts(fields, state, texts);
        model::CheckLeastSquaresStep(state.dt, fields.Text(model::Field::edDt));
        Outcome result{model::FitExtended(choice.day, state.dt), {}};
        if (self)
            if (const auto warning = station::FitWarning(month, result.fit.kDay))
                result.warnings.push_back(messages::UserText(*warning));
        return result;
    });
    const model::ExtendedFit& fit = outcome.fit;
    py::dict out = Samples(fit.hours, fit.model, fit.observed);
    out["kDay"] = fit.kDay;
    out["TGround"] = fit.TGround;
    out["kNight"] = fit.kNight;
    out["kMix"] = fit.kMix;
    out["T0"] = fit.T0;
    out["Rms"] = fit.Rms;
    out["MaxDev"] = fit.MaxDev;
    out["rate_at_edge"] = fit.rateAtEdge;
    PutJudgement(out, fit.determinability);
    out["warnings"] = outcome.warnings;
    return out;
}

// An empirical shape fitted to a month as `fit --method NAME` fits it.
py::dict FitShapeMonth(const PyStation* self, int month, const std::string& name) {
    const std::optional<model::ShapeMethod> shape = model::ParseShapeMethod(name);
    if (!shape) throw py::value_error("not an empirical shape: '" + name + "'");
    const model::ShapeFit fit = Interruptible([&](const std::atomic<bool>&) {
        return model::FitShape(*shape, ChooseMonth(self, month).day);
    });
    py::dict out = Samples(fit.hours, fit.model, fit.observed);
    py::list parameters;
    for (const auto& [key, value] : fit.parameters)
        parameters.append(py::make_tuple(key, value));
    out["parameters"] = parameters;
    const bool daily =
        *shape != model::ShapeMethod::Harmonic && *shape != model::ShapeMethod::Harmonic2;
    out["sunrise"] = daily ? py::object(py::float_(fit.sunrise)) : py::object(py::none());
    out["sunset"] = daily ? py::object(py::float_(fit.sunset)) : py::object(py::none());
    out["Rms"] = fit.Rms;
    out["MaxDev"] = fit.MaxDev;
    return out;
}

// ---- Days of the model -------------------------------------------------------------------------

// Whole days from t = 0 as `run` runs them; the points at every step, a day's start once.
py::tuple RunDays(const PyStation* self, int month, double tGround, double t0, double kNight,
                  double kDay, double stepMinutes, long long days) {
    auto [times, temperatures] = Interruptible([&](const std::atomic<bool>&) {
        // A month of a station without data is refused with the month selection's message.
        model::StationMonth day = ChooseMonth(self, month).day;
        model::MonthDay run(std::move(day));
        model::ModelState& s = run.state;
        s.TGround = tGround;
        s.T = t0;
        s.kNight = kNight;
        s.kDay = kDay;
        s.dt = model::Checked(stepMinutes / 60.0L / 24.0L);
        s.t = 0;
        model::CheckStep(s.dt, StepText(stepMinutes));
        std::vector<double> t, T;
        for (long long d = 0; d < days; ++d)
            model::RunOneDay(run.Context(), [&](double at, double value) {
                if (d > 0 && !t.empty() && at == t.back()) return; // a day's start
                t.push_back(at);
                T.push_back(value);
            });
        return std::make_pair(std::move(t), std::move(T));
    });
    return py::make_tuple(Array(times), Array(temperatures));
}

// The periodic day at a place and date: one day maps the start temperature T0 to A·T0 + B, so
// the periodic start is B / (1 − A); the day from it is drawn at every step.
py::dict ModelDay(double latitude, double longitude, int year, int month, int dayOfMonth,
                  double utcOffset, double kDay, double tGround, double kNight,
                  double stepMinutes) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
    if (!date.ok()) throw py::value_error("date is not a day of the calendar");
    station::StationFile place;
    place.latitude = latitude;
    place.longitude = longitude;
    place.utc_offset = utcOffset;
    const station::MonthSun sun(place, date);
    std::vector<double> sampleHours(24);
    for (int h = 0; h < 24; ++h)
        sampleHours[static_cast<std::size_t>(h)] = h;
    const model::StationMonth hourly{sampleHours, std::vector<double>(24, 0.0), [sun](double x) {
                                         const double height = sun.HeightDegrees(24.0 * x);
                                         return height > 0 ? height * (std::numbers::pi / 180)
                                                           : 0.0;
                                     }};
    struct Day {
        std::vector<double> hours, T, Ti;
        double T0 = 0, Tmax = 0, Tmin = 0;
        std::vector<double> sun;
    };
    const Day day = Interruptible([&](const std::atomic<bool>&) {
        model::MonthDay run(hourly);
        model::ModelState& s = run.state;
        s.TGround = tGround;
        s.kNight = kNight;
        s.kDay = kDay;
        s.dt = model::Checked(stepMinutes / 60.0L / 24.0L);
        model::CheckStep(s.dt, StepText(stepMinutes));
        const auto endOfDay = [&](double start) {
            s.t = 0;
            s.T = start;
            model::RunOneDay(run.Context());
            return s.T;
        };
        const double B = endOfDay(0);
        const double A = endOfDay(1) - B;
        Day out;
        out.T0 = model::Checked(B / (1 - A));
        if (!std::isfinite(out.T0)) throw model::UserError("the model day has no periodic course");
        s.t = 0;
        s.T = out.T0;
        model::RunOneDay(run.Context(), [&](double at, double value) {
            out.hours.push_back(24.0 * at);
            out.T.push_back(value);
        });
        out.Ti = s.Ti;
        out.Tmax = s.Tmax;
        out.Tmin = s.Tmin;
        for (double hour : sampleHours)
            out.sun.push_back(sun.HeightDegrees(hour));
        return out;
    });
    py::dict out;
    out["hours"] = Array(day.hours);
    out["T"] = Array(day.T);
    out["T0"] = day.T0;
    out["Tmax"] = day.Tmax;
    out["Tmin"] = day.Tmin;
    out["hourly_T"] = Array(day.Ti);
    out["sun_height"] = Array(day.sun);
    return out;
}

// ---- Many stations, many cells -----------------------------------------------------------------

py::dict Network(const std::vector<std::string>& paths, const std::string& method, bool extended,
                 bool freeKNight, std::optional<double> stepMinutes, int jobs) {
    station::NetworkOptions options;
    options.method = method == "auto" ? station::FitMethod::Auto : station::FitMethod::LeastSquares;
    options.shape = model::ParseShapeMethod(method);
    options.extended = extended;
    options.freeKNight = freeKNight;
    if (stepMinutes) options.step = StepText(*stepMinutes);
    const std::vector<station::NetworkRow> rows = Interruptible([&](const std::atomic<bool>& stop) {
        std::vector<station::NetworkRow> all;
        station::FitNetwork(
            paths, options, jobs,
            [&](std::size_t, std::vector<station::NetworkRow>& station) {
                for (station::NetworkRow& row : station)
                    all.push_back(std::move(row));
            },
            [&stop](double) {
                if (stop) throw model::Cancelled("interrupted");
            });
        return all;
    });
    const auto column = [&](auto value) {
        py::list values;
        for (const station::NetworkRow& row : rows)
            values.append(value(row));
        return values;
    };
    py::dict table;
    table["station"] = column([](const auto& r) { return py::str(r.station); });
    table["name"] = column([](const auto& r) { return py::str(r.name); });
    table["latitude"] = column([](const auto& r) { return r.latitude; });
    table["longitude"] = column([](const auto& r) { return r.longitude; });
    table["month"] = column([](const auto& r) {
        return r.month ? py::object(py::int_(r.month)) : py::object(py::none());
    });
    table["bins"] = column([](const auto& r) {
        return r.month ? py::object(py::int_(r.bins)) : py::object(py::none());
    });
    table["observed_mean"] = column([](const auto& r) { return r.observedMean; });
    table["observed_range"] = column([](const auto& r) { return r.observedRange; });
    table["method"] = column([](const auto& r) { return py::str(r.method); });
    table["kDay"] = column([](const auto& r) { return r.kDay; });
    table["TGround"] = column([](const auto& r) { return r.TGround; });
    table["kNight"] = column([](const auto& r) { return r.kNight; });
    table["T0"] = column([](const auto& r) { return r.T0; });
    table["Rms"] = column([](const auto& r) { return r.Rms; });
    table["MaxDev"] = column([](const auto& r) { return r.MaxDev; });
    table["kNight_at_edge"] = column([](const auto& r) { return r.kNightAtEdge; });
    table["warnings"] = column([](const auto& r) { return py::str(r.warnings); });
    table["error"] = column([](const auto& r) {
        return py::str(r.errorMessage ? messages::UserText(*r.errorMessage) : r.error);
    });
    // As the command line's table: the parameters that the model's columns do not hold.
    if (options.extended || options.shape)
        table["parameters"] = column([](const auto& r) { return py::str(r.parameters); });
    return table;
}

// A C-contiguous array of doubles may still lie at an address that is no multiple of 8 (a buffer
// a Dask worker received, a view at a byte offset); the fits read it as doubles, so it is copied
// to an aligned one where it is not.
using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
Doubles AlignedDoubles(py::handle value) {
    return Doubles(py::module_::import("numpy").attr("require")(value, "float64", "CA"));
}

// The cells flat: observed (cells × bins) and one value of each input per cell.
py::dict FitMany(py::handle observedGiven, py::handle hoursGiven, py::handle latitude,
                 py::handle longitude, py::handle month, py::handle utcOffset, py::handle kNight,
                 const std::string& method, bool freeKNight, double stepMinutes, int threads) {
    const Doubles observed = AlignedDoubles(observedGiven);
    const Doubles hours = AlignedDoubles(hoursGiven);
    const std::vector<double> clock(hours.data(), hours.data() + hours.size());
    const std::size_t bins = clock.size();
    if (bins == 0 || static_cast<std::size_t>(observed.size()) % bins != 0)
        throw py::value_error("observed must hold a whole number of days of len(hours) bins");
    const std::size_t count = static_cast<std::size_t>(observed.size()) / bins;
    const Doubles lat = AlignedDoubles(latitude), lon = AlignedDoubles(longitude),
                  mon = AlignedDoubles(month), off = AlignedDoubles(utcOffset),
                  kn = AlignedDoubles(kNight);
    for (const Doubles* values : {&lat, &lon, &mon, &off, &kn})
        if (static_cast<std::size_t>(values->size()) != count)
            throw py::value_error("every cell needs its latitude, longitude, month, utc_offset "
                                  "and k_night");
    std::vector<grid::CellInput> cells(count);
    for (std::size_t i = 0; i < count; ++i)
        cells[i] = {lat.data()[i], lon.data()[i], off.data()[i], mon.data()[i], kn.data()[i]};
    const grid::CellMethod how =
        method == "auto" ? grid::CellMethod::Auto : grid::CellMethod::LeastSquares;
    // A step the fit refuses is refused at once, before any cell.
    grid::CheckCellStep(how, stepMinutes);
    const grid::CellResults results = Interruptible([&](const std::atomic<bool>& stop) {
        return grid::FitCells(clock, observed.data(), cells, how, freeKNight, stepMinutes, threads,
                              stop);
    });
    py::dict out;
    out["kDay"] = Array(results.kDay);
    out["TGround"] = Array(results.TGround);
    out["kNight"] = Array(results.kNight);
    out["T0"] = Array(results.T0);
    out["Rms"] = Array(results.Rms);
    out["MaxDev"] = Array(results.MaxDev);
    out["status"] = Array(results.status);
    out["bins"] = Array(results.bins);
    return out;
}

} // namespace

PYBIND11_MODULE(_diurnal_temp, m) {
    m.doc() = "The compiled part of diurnal_temp; use the package diurnal_temp.";
    messages::InstallUserLanguage(); // the user's language, chosen once as the command line does
    model::BuildTables();            // the built-in station's tables, read-only from here on

    static py::exception<model::UserError> modelError(m, "ModelError", PyExc_ValueError);
    static py::exception<station::StationError> stationError(m, "StationError", modelError.ptr());
    py::register_exception_translator([](std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const model::Cancelled&) {
            // Stopped by Ctrl+C seen elsewhere than the waiting thread.
            PyErr_SetNone(PyExc_KeyboardInterrupt);
        } catch (const station::StationError& e) {
            PyErr_SetString(stationError.ptr(), messages::UserText(e).c_str());
        } catch (const model::UserError& e) {
            PyErr_SetString(modelError.ptr(), messages::UserText(e).c_str());
        }
    });

    m.attr("STATUS") = py::dict(
        py::arg("FITTED") = static_cast<int>(grid::CellStatus::Fitted),
        py::arg("MISSING_VALUES") = static_cast<int>(grid::CellStatus::MissingValues),
        py::arg("NO_SUN") = static_cast<int>(grid::CellStatus::NoSun),
        py::arg("REFUSED") = static_cast<int>(grid::CellStatus::Refused),
        py::arg("KNIGHT_AT_EDGE") = static_cast<int>(grid::CellStatus::KNightAtEdge),
        py::arg("BAD_PLACE") = static_cast<int>(grid::CellStatus::BadPlace),
        py::arg("FLAT_RESPONSE") = static_cast<int>(grid::CellStatus::FlatResponse),
        py::arg("NON_POSITIVE_KDAY") = static_cast<int>(grid::CellStatus::NonPositiveKDay),
        py::arg("GROUND_OUT_OF_RANGE") = static_cast<int>(grid::CellStatus::GroundOutOfRange));
    m.attr("MAX_LEAST_SQUARES_STEPS") = model::kMaxLeastSquaresSteps;
    m.attr("HARDWARE_THREADS") = std::max(1u, std::thread::hardware_concurrency());

    py::class_<PyStation, std::shared_ptr<PyStation>>(m, "StationData")
        .def_static("load", &Load)
        .def_static("from_record", &FromRecord)
        .def_static("from_state", &StationFromState)
        .def("state", &StationState)
        .def_property_readonly("path", [](const PyStation& s) { return s.station.file.path; })
        .def_property_readonly("record", [](const PyStation& s) { return s.record; })
        .def_property_readonly("name", [](const PyStation& s) { return s.station.file.name; })
        .def_property_readonly("latitude",
                               [](const PyStation& s) { return s.station.file.latitude; })
        .def_property_readonly("longitude",
                               [](const PyStation& s) { return s.station.file.longitude; })
        .def_property_readonly("utc_offset",
                               [](const PyStation& s) { return s.station.file.utc_offset; })
        .def_property_readonly("k_night", [](const PyStation& s) { return s.station.file.kNight; })
        .def_property_readonly("skipped",
                               [](const PyStation& s) { return s.station.record.skipped; })
        .def_property_readonly("warnings", [](const PyStation& s) { return s.warnings; })
        .def_property_readonly(
            "months",
            [](const PyStation& s) {
                std::vector<int> months;
                for (int m = 1; m <= 12; ++m)
                    if (s.station.record.months[static_cast<std::size_t>(m)].HasData())
                        months.push_back(m);
                return months;
            })
        .def("start_values",
             [](const PyStation& s, int month) -> py::object {
                 const auto& starts = s.starts[static_cast<std::size_t>(month)];
                 if (!starts) return py::none();
                 return py::dict(py::arg("TGround") = starts->TGround, py::arg("T0") = starts->T0,
                                 py::arg("kNight") = starts->kNight,
                                 py::arg("kDay") = starts->kDay);
             })
        .def("bins", [](const PyStation& s, int month) { return Array(Bins(s, month).hours); })
        .def("observed", [](const PyStation& s, int month) { return Array(Bins(s, month).means); })
        .def("counts", [](const PyStation& s, int month) { return Array(Bins(s, month).counts); })
        .def("sun_heights", [](const PyStation& s, int month, std::vector<double> hours) {
            const station::MonthSun sun(s.station.file, month);
            std::vector<double> heights;
            for (double hour : hours)
                heights.push_back(sun.HeightDegrees(hour));
            return Array(heights);
        });

    m.def("fit", [](std::shared_ptr<PyStation> s, int month, const std::string& method,
                    bool freeKNight, double stepMinutes, std::optional<double> kNight) {
        const FitOutcome outcome = Interruptible([&](const std::atomic<bool>&) {
            return Fit(s.get(), month, method, freeKNight, stepMinutes, kNight);
        });
        return FitDict(outcome);
    });
    m.def("fit_extended", [](std::shared_ptr<PyStation> s, int month, double stepMinutes) {
        return FitExtendedMonth(s.get(), month, stepMinutes);
    });
    m.def("fit_shape", [](std::shared_ptr<PyStation> s, int month, const std::string& shape) {
        return FitShapeMonth(s.get(), month, shape);
    });
    py::list shapes;
    for (const model::ShapeMethod shape : model::ShapeMethods())
        shapes.append(py::str(std::string(model::ShapeMethodName(shape))));
    m.attr("SHAPES") = py::tuple(shapes);
    m.def("run_days", [](std::shared_ptr<PyStation> s, int month, double tGround, double t0,
                         double kNight, double kDay, double stepMinutes, long long days) {
        return RunDays(s.get(), month, tGround, t0, kNight, kDay, stepMinutes, days);
    });
    m.def("model_day", &ModelDay);
    // Counts a Ctrl+C for the calls waiting on threads other than the main one (the package's
    // handler of SIGINT calls it before raising KeyboardInterrupt): each stops at its next
    // progress report and raises InterruptedError in its thread.
    m.def("interrupt_work", [] { ++python_work::Interrupts; });
    // What a record's head says of its station (name, latitude, longitude; None where it says
    // nothing), as station --record takes it.
    m.def("record_head", [](const std::string& record, const std::string& stationId) {
        const station::RecordHead head = station::RecogniseSource(record, stationId);
        py::dict said;
        said["name"] = head.name ? py::cast(*head.name) : py::none();
        said["latitude"] = head.latitude ? py::cast(*head.latitude) : py::none();
        said["longitude"] = head.longitude ? py::cast(*head.longitude) : py::none();
        return said;
    });
    m.def("fit_many", &FitMany);
    m.def("network", &Network);
    // The rule of every file the program writes, for the package's writers: the path checked
    // (an input of the same call, a device, a pipe, a folder or a link loop refused), and bytes
    // written whole beside it and renamed over its final target.
    m.def(
        "check_output_path",
        [](const std::string& path, const std::vector<std::string>& inputs) {
            return station::CheckOutputPath(path, inputs).target;
        },
        py::arg("path"), py::arg("inputs") = std::vector<std::string>{});
    m.def(
        "write_file",
        [](const std::string& path, const py::bytes& data, const std::vector<std::string>& inputs) {
            const std::string bytes = data;
            const py::gil_scoped_release unlocked;
            station::WriteOutputFile(path, bytes, inputs);
        },
        py::arg("path"), py::arg("data"), py::arg("inputs") = std::vector<std::string>{});
    // Each further part of the package registers itself here, one line each.
    python_daily::RegisterDaily(m, [](py::handle s) {
        PyStation& station = s.cast<PyStation&>();
        return python_daily::LoadedStation{
            station.station,
            [&station]() -> const station::CourseMonths& { return CourseMonthsOf(station); }};
    });
    python_grid_hours::RegisterGridHours(m);
}
