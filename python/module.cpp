// The Python module diurnal_temp: a thin layer over the model and the station. It converts
// arguments and results and releases the GIL for the work; the arithmetic is the model's, the
// same as the command line's and the window's.

#include "auto_fit.h"
#include "cell_fits.h"
#include "day_run.h"
#include "float_error.h"
#include "least_squares.h"
#include "network.h"
#include "number_text.h"
#include "observed_day.h"
#include "param_fields.h"
#include "place_sun.h"
#include "progress.h"
#include "state.h"
#include "station.h"
#include "station_error.h"
#include "station_model.h"
#include "sun.h"
#include "tables.h"
#include "user_language.h"

#include <nlohmann/json.hpp>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace py = pybind11;

namespace {

// A loaded station with the start values of its months, as a station load fits them.
struct PyStation {
    station::Station station;
    station::MonthStarts starts;
};

// Ctrl+C while a large record is read: Python's signal is looked at with every piece of the
// record, and ends the load with KeyboardInterrupt.
void CheckSignals(double) {
    py::gil_scoped_acquire locked;
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

std::shared_ptr<PyStation> Load(const station::StationFile& file) {
    auto loaded = std::make_shared<PyStation>();
    py::gil_scoped_release unlocked;
    loaded->station = station::LoadStation(file, CheckSignals);
    const std::lock_guard lock(station::ModelMutex());
    loaded->starts = station::FitMonths(loaded->station);
    return loaded;
}

std::shared_ptr<PyStation> Load(const std::string& path) {
    station::StationFile file;
    {
        py::gil_scoped_release unlocked;
        file = station::ReadStationFile(path);
    }
    return Load(file);
}

// A station file written from the keywords into a private directory and read by the station
// reader, so that every key of the station file is a keyword. Messages name the record.
std::shared_ptr<PyStation> FromRecord(const std::string& record, py::object latitude,
                                      py::object longitude, py::kwargs keys) {
    if (keys.contains("observations"))
        throw py::type_error("from_record() takes the record as its first argument, not as "
                             "observations=");
    py::dict file;
    file["name"] = std::filesystem::path(record).stem().string();
    for (const auto& [key, value] : keys)
        file[key] = value;
    file["latitude"] = latitude;
    file["longitude"] = longitude;
    file["observations"] = std::filesystem::absolute(record).string();
    const std::string text = py::module_::import("json")
                                 .attr("dumps")(file, py::arg("ensure_ascii") = false)
                                 .cast<std::string>();
    // The keys are read as a station file's, in memory: every message names the user's record,
    // never a file of ours.
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw py::value_error(std::string("from_record(): ") + error.what());
    }
    return Load(station::StationFileFromJson(record, root, std::string()));
}

const station::MonthBins& Bins(const PyStation& self, int month) {
    if (month < 1 || month > 12)
        throw py::value_error("month must be 1..12, not " + std::to_string(month));
    return self.station.record.months[static_cast<std::size_t>(month)];
}

template <typename T> py::array_t<T> Array(const std::vector<T>& values) {
    return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
}

// The step as typed into the step field: the shortest text of the number, which reads back as
// the same double.
std::string StepText(double minutes) {
    if (!std::isfinite(minutes) || minutes <= 0)
        throw py::value_error("step_minutes must be a finite number above 0");
    return model::FormatShortest(minutes);
}

// The month's selection as `fit --station … --month m` (or without a station) makes it.
void SelectForFit(const PyStation* self, int month, double stepMinutes,
                  std::optional<double> kNight, model::FieldSet& fields) {
    model::ResetState();
    model::BuildTables();
    fields.SetText(model::Field::edDt, StepText(stepMinutes));
    station::StartValues starts{model::Fit_TGround[month], model::Fit_T0[month],
                                model::Fit_kNight[month], model::Fit_kDay[month]};
    if (self) {
        if (!self->starts[static_cast<std::size_t>(month)])
            throw model::UserError("Месяц " + std::to_string(month) + ": в наблюдениях станции \"" +
                                   self->station.file.path +
                                   "\" за этот месяц меньше трёх интервалов с данными; его нельзя "
                                   "выбрать.");
        starts = *self->starts[static_cast<std::size_t>(month)];
    }
    if (kNight) starts.kNight = *kNight;
    station::SelectMonth(self ? &self->station : nullptr, starts, month, fields);
}

struct FitResult {
    int month = 0;
    std::string method;
    double kDay = 0, TGround = 0, kNight = 0, T0 = 0, Rms = 0, MaxDev = 0;
    bool kNightAtEdge = false;
    std::vector<double> hours, model, observed; // the samples
    std::vector<double> dayHours, dayT;         // the day drawn after the fit
    std::optional<double> t;
    std::optional<long long> days;
};

void CheckMonth(int month) {
    if (month < 1 || month > 12)
        throw py::value_error("month must be 1..12, not " + std::to_string(month));
}

FitResult Fit(const PyStation* self, int month, const std::string& method, bool freeKNight,
              double stepMinutes, std::optional<double> kNight) {
    CheckMonth(month);
    if (method != "auto" && method != "least-squares")
        throw py::value_error("method must be \"auto\" or \"least-squares\", not \"" + method +
                              "\"");
    if (freeKNight && method != "least-squares")
        throw py::value_error("free_knight needs method=\"least-squares\"");
    const std::string step = StepText(stepMinutes);
    FitResult result;
    result.month = month;
    result.method = method;
    py::gil_scoped_release unlocked;
    const std::lock_guard lock(station::ModelMutex());
    model::HeadlessFields fields;
    SelectForFit(self, month, stepMinutes, kNight, fields);
    // Hours after the drawn day's start, the first point the observer receives.
    std::optional<double> dayStart;
    const model::Observer draw = [&](double t, double T) {
        if (!dayStart) dayStart = t;
        result.dayHours.push_back(24.0 * (t - *dayStart));
        result.dayT.push_back(T);
    };
    if (method == "least-squares") {
        const model::LeastSquaresFit fit =
            model::FitLeastSquares(model::kNight, model::dt, freeKNight);
        result.kDay = fit.kDay;
        result.TGround = fit.TGround;
        result.kNight = fit.kNight;
        result.T0 = fit.T0;
        result.Rms = fit.Rms;
        result.MaxDev = fit.MaxDev;
        result.kNightAtEdge = fit.kNightAtEdge;
        result.hours = fit.hours;
        result.model = fit.model;
        result.observed = fit.observed;
        // The day the window draws after this fit: from the periodic start, t = 0.
        // The fit stands without its drawn day: values the fields cannot take leave it empty.
        if (!fit.kNightAtEdge) {
            try {
                model::ApplyLeastSquares(fields, fit);
                model::RunOneDay(draw);
            } catch (const model::Cancelled&) {
                throw;
            } catch (const model::UserError&) {
                result.dayHours.clear();
                result.dayT.clear();
            }
        }
    } else {
        model::FitTrace trace;
        model::AutoPodbor(fields, draw, &trace);
        result.kDay = model::kDay;
        result.TGround = model::TGround;
        result.kNight = model::kNight;
        result.T0 = model::ParseReal(fields.Text(model::Field::edT)).value_or(model::Tbeg);
        result.Rms = model::Rms;
        result.MaxDev = model::MaxDev;
        const std::span<const double> hours = model::SampleHours();
        const std::span<const double> observed = model::ObservedValues();
        result.hours.assign(hours.begin(), hours.end());
        result.model = model::Ti;
        result.observed.assign(observed.begin(), observed.end());
        result.t = model::t;
        result.days = static_cast<long long>(trace.dayEnds.size()) + 1;
    }
    model::ResetState();
    return result;
}

py::tuple RunDays(const PyStation* self, int month, double tGround, double t0, double kNight,
                  double kDay, double stepMinutes, long long days) {
    CheckMonth(month);
    if (days < 1) throw py::value_error("days must be at least 1");
    StepText(stepMinutes);
    std::vector<double> times, temperatures;
    {
        py::gil_scoped_release unlocked;
        const std::lock_guard lock(station::ModelMutex());
        if (self && !self->starts[static_cast<std::size_t>(month)]) {
            model::HeadlessFields fields;
            SelectForFit(self, month, stepMinutes, std::nullopt, fields); // throws its message
        }
        // As `run` sets up a month: the values straight into the model, not through the fields.
        model::ResetState();
        model::BuildTables();
        model::MonthNo = month;
        model::CurDate = model::Date15[month];
        model::TGround = tGround;
        model::T = t0;
        model::kNight = kNight;
        model::kDay = kDay;
        model::dt = model::Checked(stepMinutes / 60.0L / 24.0L);
        if (self)
            model::SelectStationMonth(station::ModelMonth(self->station, month));
        else
            model::Refresh_abd(month);
        model::t = 0;
        try {
            for (long long day = 0; day < days; ++day)
                model::RunOneDay([&](double t, double T) {
                    if (day > 0 && times.size() && t == times.back()) return; // a day's start
                    times.push_back(t);
                    temperatures.push_back(T);
                });
        } catch (...) {
            model::ResetState();
            throw;
        }
        model::ResetState();
    }
    return py::make_tuple(Array(times), Array(temperatures));
}

py::object Network(const std::vector<std::string>& paths, const std::string& method,
                   bool freeKNight, std::optional<double> stepMinutes, int jobs) {
    station::NetworkOptions options;
    if (method != "auto" && method != "least-squares")
        throw py::value_error("method must be \"auto\" or \"least-squares\", not \"" + method +
                              "\"");
    options.method = method == "auto" ? station::FitMethod::Auto : station::FitMethod::LeastSquares;
    options.freeKNight = freeKNight;
    if (freeKNight && method != "least-squares")
        throw py::value_error("free_knight needs method=\"least-squares\"");
    if (stepMinutes) options.step = StepText(*stepMinutes);
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<station::NetworkRow> rows;
    {
        py::gil_scoped_release unlocked;
        station::FitNetwork(
            paths, options, jobs,
            [&](std::size_t, std::vector<station::NetworkRow>& station) {
                for (station::NetworkRow& row : station)
                    rows.push_back(std::move(row));
            },
            [](double) {
                // Ctrl+C in the interpreter stops the network between stations' months.
                py::gil_scoped_acquire locked;
                if (PyErr_CheckSignals() != 0) throw py::error_already_set();
            });
    }
    const auto column = [&](auto value) {
        py::list values;
        for (const station::NetworkRow& row : rows)
            values.append(value(row));
        return values;
    };
    const double none = std::nan("");
    py::dict table;
    table["station"] = column([](const auto& r) { return py::str(r.station); });
    table["name"] = column([](const auto& r) { return py::str(r.name); });
    table["latitude"] = column([](const auto& r) { return r.latitude; });
    table["longitude"] = column([](const auto& r) { return r.longitude; });
    table["month"] = column([&](const auto& r) {
        return r.month ? py::object(py::int_(r.month)) : py::object(py::float_(none));
    });
    table["bins"] = column([&](const auto& r) {
        return r.month ? py::object(py::int_(r.bins)) : py::object(py::float_(none));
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
    py::module_ pandas;
    try {
        pandas = py::module_::import("pandas");
    } catch (const py::error_already_set&) {
        return table;
    }
    py::list columns;
    for (const std::string& name : station::NetworkColumns())
        columns.append(name);
    return pandas.attr("DataFrame")(table, py::arg("columns") = columns);
}

// A C-contiguous array of doubles may still lie at an address that is no multiple of 8 (a buffer
// a Dask worker received, a view at a byte offset); the fits read it as doubles, so it is copied
// to an aligned one where it is not.
using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
Doubles AlignedDoubles(py::handle value) {
    return Doubles(py::module_::import("numpy").attr("require")(value, "float64", "CA"));
}

py::dict FitMany(Doubles observedGiven, Doubles hoursGiven, py::object latitude,
                 py::object longitude, py::object month, py::object utcOffset, py::object kNight,
                 bool freeKNight, double stepMinutes, int threads) {
    const Doubles observed = AlignedDoubles(observedGiven);
    const Doubles hours = AlignedDoubles(hoursGiven);
    StepText(stepMinutes);
    if (stepMinutes > 2880) throw py::value_error("step_minutes must be at most 2880 (two days)");
    if (observed.ndim() < 1) throw py::value_error("observed needs a last dimension of bins");
    if (hours.ndim() != 1 || hours.shape(0) != observed.shape(observed.ndim() - 1))
        throw py::value_error("hours must be one-dimensional with as many values as observed has "
                              "bins (its last dimension)");
    std::vector<double> clock(hours.data(), hours.data() + hours.shape(0));
    for (std::size_t i = 0; i < clock.size(); ++i)
        if (!(clock[i] >= 0 && clock[i] < 24) || (i && !(clock[i] > clock[i - 1])))
            throw py::value_error("hours must ascend strictly within [0, 24)");
    if (clock.size() < 3) throw py::value_error("a day needs at least three bins");

    const py::module_ numpy = py::module_::import("numpy");
    py::tuple shape(observed.ndim() - 1);
    for (py::ssize_t i = 0; i + 1 < observed.ndim(); ++i)
        shape[i] = observed.shape(i);
    const auto spread = [&](py::object value, const char* name) {
        try {
            return AlignedDoubles(numpy.attr("broadcast_to")(
                numpy.attr("asarray")(value, py::arg("dtype") = "float64"), shape));
        } catch (const py::error_already_set& error) {
            throw py::value_error(std::string(name) + " does not broadcast to the cells' shape " +
                                  py::str(shape).cast<std::string>() + ": " + error.what());
        }
    };
    const auto lat = spread(latitude, "latitude"), lon = spread(longitude, "longitude"),
               mon = spread(month, "month"), off = spread(utcOffset, "utc_offset"),
               kn = spread(kNight, "k_night");
    const std::size_t count = static_cast<std::size_t>(lat.size());
    std::vector<grid::CellInput> cells(count);
    for (std::size_t i = 0; i < count; ++i)
        cells[i] = {lat.data()[i], lon.data()[i], off.data()[i], mon.data()[i], kn.data()[i]};

    grid::CellResults results;
    {
        py::gil_scoped_release unlocked;
        results = grid::FitCells(clock, observed.data(), cells, freeKNight, stepMinutes, threads);
    }
    std::vector<py::ssize_t> dims;
    for (py::ssize_t i = 0; i + 1 < observed.ndim(); ++i)
        dims.push_back(observed.shape(i));
    const auto shaped = [&](const auto& values) {
        using T = typename std::decay_t<decltype(values)>::value_type;
        py::array_t<T> array(dims);
        std::copy(values.begin(), values.end(), array.mutable_data());
        return array;
    };
    py::dict out;
    out["kDay"] = shaped(results.kDay);
    out["TGround"] = shaped(results.TGround);
    out["kNight"] = shaped(results.kNight);
    out["T0"] = shaped(results.T0);
    out["Rms"] = shaped(results.Rms);
    out["MaxDev"] = shaped(results.MaxDev);
    out["status"] = shaped(results.status);
    return out;
}

} // namespace

PYBIND11_MODULE(diurnal_temp, m) {
    m.doc() = R"(The diurnal temperature model from Python.

The daily course of near-surface air temperature, dT/dt + kNight*(T - TGround) = kDay*sin(Fi(t)),
fitted to a station's month-hour means: the same arithmetic as diurnal-temp-cli and the window.

    import diurnal_temp as dt
    s = dt.Station.load("my/station.json")
    r = dt.fit(s, 7, free_knight=True)        # least squares: r.kDay, r.TGround, r.kNight, r.Rms
    table = dt.network(["a.json", "b.json"])  # a pandas.DataFrame, a row per station and month
    cells = dt.fit_many(obs, hours, lat, lon, month)   # a grid of cells, on C++ threads

Errors of the model and of station files are raised as diurnal_temp.ModelError (a ValueError)
and diurnal_temp.StationError (a ModelError) with the program's message: the file, the line and
what is wrong.)";

    static py::exception<model::UserError> modelError(m, "ModelError", PyExc_ValueError);
    static py::exception<station::StationError> stationError(m, "StationError", modelError.ptr());
    // Messages in the user's language, chosen as the window and the command line choose it.
    messages::InstallUserLanguage();
    py::register_exception_translator([](std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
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

    py::class_<PyStation, std::shared_ptr<PyStation>>(m, "Station", R"(A station: its place and its
record read into each month's mean day (clock-time bins), with the start values of every month
fitted by the automatic fit as a station load does.)")
        .def_static("load", &Load, py::arg("path"),
                    "Reads a station file (JSON) and its record. Raises StationError naming the "
                    "file, the line and what is wrong.")
        .def_static("from_record", &FromRecord, py::arg("path"), py::arg("latitude"),
                    py::arg("longitude"),
                    R"(A station from a record (CSV) and the keys of a station file as keywords:
Station.from_record("hourly.csv", latitude=55.83, longitude=37.63, utc_offset=3,
time_column="date", temperature_column="temperature", bin_minutes=60). Every key of the station
file is accepted (name defaults to the record's file name); the station file reader checks them.)")
        .def_property_readonly("path", [](const PyStation& s) { return s.station.file.path; })
        .def_property_readonly("name", [](const PyStation& s) { return s.station.file.name; })
        .def_property_readonly(
            "latitude", [](const PyStation& s) { return s.station.file.latitude; }, "degrees north")
        .def_property_readonly(
            "longitude", [](const PyStation& s) { return s.station.file.longitude; },
            "degrees east")
        .def_property_readonly(
            "utc_offset", [](const PyStation& s) { return s.station.file.utc_offset; },
            "hours by which the record's clock is ahead of UTC")
        .def_property_readonly(
            "k_night", [](const PyStation& s) { return s.station.file.kNight; },
            "the station's kNight, 1/day")
        .def_property_readonly(
            "skipped", [](const PyStation& s) { return s.station.record.skipped; },
            "rows of the record without a temperature")
        .def_property_readonly(
            "months",
            [](const PyStation& s) {
                std::vector<int> months;
                for (int m = 1; m <= 12; ++m)
                    if (s.station.record.months[static_cast<std::size_t>(m)].HasData())
                        months.push_back(m);
                return months;
            },
            "the months with data (at least three bins)")
        .def(
            "bins", [](const PyStation& s, int month) { return Array(Bins(s, month).hours); },
            py::arg("month"), "start hours of the month's clock-time bins (station clock)")
        .def(
            "observed", [](const PyStation& s, int month) { return Array(Bins(s, month).means); },
            py::arg("month"), "°C, the mean of each bin")
        .def(
            "counts", [](const PyStation& s, int month) { return Array(Bins(s, month).counts); },
            py::arg("month"), "values in each bin")
        .def(
            "sun_heights",
            [](const PyStation& s, int month, std::optional<std::vector<double>> hours) {
                const std::vector<double> at = hours ? *hours : Bins(s, month).hours;
                CheckMonth(month);
                // One sun at a time: libnova is not known to be safe on threads.
                const std::lock_guard lock(station::ModelMutex());
                const station::MonthSun sun(s.station.file, month);
                std::vector<double> heights;
                for (double hour : at)
                    heights.push_back(sun.HeightDegrees(hour));
                return Array(heights);
            },
            py::arg("month"), py::arg("hours") = py::none(),
            "degrees, the true height of the sun's centre on the month's 15th at the given clock "
            "hours (default: the bins' hours), negative below the horizon")
        .def("__repr__", [](const PyStation& s) {
            return "<diurnal_temp.Station '" + s.station.file.name + "' " +
                   model::FormatShortest(s.station.file.latitude) + "N " +
                   model::FormatShortest(s.station.file.longitude) + "E>";
        });

    py::class_<FitResult>(m, "FitResult", "A month's fit, with the keys the command line prints.")
        .def_readonly("month", &FitResult::month)
        .def_readonly("method", &FitResult::method)
        .def_readonly("kDay", &FitResult::kDay, "°C/day")
        .def_readonly("TGround", &FitResult::TGround, "°C")
        .def_readonly("kNight", &FitResult::kNight, "1/day")
        .def_readonly("T0", &FitResult::T0, "°C, the start temperature")
        .def_readonly("Rms", &FitResult::Rms, "°C over the sample hours")
        .def_readonly("MaxDev", &FitResult::MaxDev, "°C over the sample hours")
        .def_readonly("kNight_at_edge", &FitResult::kNightAtEdge,
                      "a free kNight ended at the edge of the stable range: not a minimum")
        .def_readonly("t", &FitResult::t, "auto: model time after the drawn day")
        .def_readonly("days", &FitResult::days, "auto: days simulated, the drawn one included")
        .def_property_readonly(
            "hours", [](const FitResult& r) { return Array(r.hours); }, "the sample hours")
        .def_property_readonly(
            "model", [](const FitResult& r) { return Array(r.model); },
            "°C, the model at the sample hours")
        .def_property_readonly(
            "observed", [](const FitResult& r) { return Array(r.observed); },
            "°C, the observed mean at the sample hours")
        .def_property_readonly(
            "day_hours", [](const FitResult& r) { return Array(r.dayHours); },
            "hours after the day's start of each point of the day the window "
            "draws after the fit (empty when kNight is at the edge or the "
            "fields cannot take the values)")
        .def_property_readonly(
            "day_T", [](const FitResult& r) { return Array(r.dayT); },
            "°C, the drawn day's temperature at day_hours")
        .def("__repr__", [](const FitResult& r) {
            return "<FitResult month=" + std::to_string(r.month) + " " + r.method +
                   " kDay=" + model::FormatShortest(r.kDay) +
                   " TGround=" + model::FormatShortest(r.TGround) +
                   " kNight=" + model::FormatShortest(r.kNight) +
                   " Rms=" + model::FormatShortest(r.Rms) + ">";
        });

    m.def(
        "fit",
        [](std::shared_ptr<PyStation> s, int month, const std::string& method, bool freeKNight,
           double stepMinutes, std::optional<double> kNight) {
            return Fit(s.get(), month, method, freeKNight, stepMinutes, kNight);
        },
        py::arg("station"), py::arg("month"), py::arg("method") = "least-squares",
        py::arg("free_knight") = false, py::arg("step_minutes") = 10.0,
        py::arg("k_night") = py::none(),
        R"(Fits a month as `diurnal-temp-cli fit --station … --month M` does: method "least-squares"
(kDay and TGround, with free_knight=True kNight too) or "auto" (the window's automatic fit of
kDay). station None is the built-in 2007 station. k_night replaces the month's start kNight.)");
    m.def(
        "run_days",
        [](std::shared_ptr<PyStation> s, int month, double tGround, double t0, double kNight,
           double kDay, double stepMinutes, long long days) {
            return RunDays(s.get(), month, tGround, t0, kNight, kDay, stepMinutes, days);
        },
        py::arg("station"), py::arg("month"), py::arg("t_ground"), py::arg("t0"),
        py::arg("k_night"), py::arg("k_day"), py::arg("step_minutes") = 10.0, py::arg("days") = 1,
        R"(Runs the model day by day from t = 0 as `diurnal-temp-cli run` does and returns
(t, T): model time in days and °C at the start and after every step.)");
    m.def("fit_many", &FitMany, py::arg("observed"), py::arg("hours"), py::arg("latitude"),
          py::arg("longitude"), py::arg("month"), py::arg("utc_offset") = 0, py::arg("k_night") = 3,
          py::arg("free_knight") = false, py::arg("step_minutes") = 10.0, py::arg("threads") = 0,
          R"(The least-squares fit of every cell of a grid. observed has the shape (..., nbins),
the month means at the clock `hours` of the bins (UTC + utc_offset); latitude, longitude, month,
utc_offset and k_night broadcast over the leading dimensions. The sun of each cell is the sun of
a station there on the 15th of the month. Runs on `threads` C++ threads (0: the cores) with the
GIL released. Returns a dict of arrays kDay, TGround, kNight, T0, Rms, MaxDev and status (see
STATUS): a cell that cannot be fitted gets NaN and its status, never an exception.)");
    m.def("network", &Network, py::arg("paths"), py::arg("method") = "least-squares",
          py::arg("free_knight") = false, py::arg("step_minutes") = py::none(), py::arg("jobs") = 0,
          R"(Every month of every station file, as `diurnal-temp-cli network` writes it: a
pandas.DataFrame (a dict of lists without pandas) with a row per station and month in the
order of `paths`; a station or month that failed says why in the error column.)");
}
