// The module's functions of daily records.
#include "daily_bindings.h"

#include "daily/daily_hours.h"
#include "float_error.h"
#include "interruptible.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace py = pybind11;

namespace python_daily {

namespace {

// Turns per-date extremes from Python into a table with one row per hour, and registers the
// function that does so. The arguments are first converted to plain C++ vectors, then placed by
// date on a gapless run of days in which NaN marks a day without usable extremes. That run goes
// through the station's hour rebuilding block by block under Interruptible, which supplies the
// stop flag, and the resulting days are unrolled into the three columns of a DataFrame. Bad
// methods, dates and values are refused as ValueError before a station is loaded or read.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The days since 1970-01-01 of each date: anything pandas.to_datetime takes (datetime.date,
// numpy.datetime64, ISO texts, a DatetimeIndex or a Series); a time of day is dropped.
std::vector<long long> DaysOf(const py::object& dates) {
    const py::module_ numpy = py::module_::import("numpy");
    const py::object converted = py::module_::import("pandas").attr("to_datetime")(dates);
    const py::object values = numpy.attr("asarray")(converted, "datetime64[ns]");
    // NaT has to be refused before the cast to int64 below, which would turn it into a hugely
    // negative day number that then passes for the first date of the run.
    if (py::bool_(numpy.attr("isnat")(values).attr("any")()))
        throw py::value_error("hourly_from_daily: dates must not hold NaT");
    // The step through whole days is what drops the time of day: 1970-01-02 18:00 becomes 1. Cast
    // straight from nanoseconds, the integers would count nanoseconds.
    const auto days =
        values.attr("astype")("datetime64[D]")
            .attr("astype")("int64")
            .cast<py::array_t<long long, py::array::c_style | py::array::forcecast>>();
    // Two pointers in braces select the vector's range constructor, so the values are copied out
    // before the NumPy array is released.
    return {days.data(), days.data() + days.size()};
}

// Converts one column of temperatures to doubles and holds it to the number of dates, because the
// caller pairs dates and values by position.
std::vector<double> ValuesOf(const py::object& values, const char* name, std::size_t size) {
    const auto array = py::module_::import("numpy")
                           .attr("asarray")(values, "float64")
                           .cast<py::array_t<double, py::array::c_style | py::array::forcecast>>();
    // A shorter array would be read past its end later. A scalar or a two-dimensional array is
    // refused even when its element count matches.
    if (array.ndim() != 1 || static_cast<std::size_t>(array.size()) != size)
        throw py::value_error(std::string("hourly_from_daily: ") + name +
                              " must be one value per date (" + std::to_string(size) + "), not " +
                              std::to_string(array.size()));
    return {array.data(), array.data() + array.size()};
}

// A century of days: a block's days depend on the day before and the day after it and on nothing
// further; the model's shapes of the calendar's days are made once a block, in the day runs that
// hear Ctrl+C themselves.
constexpr std::size_t kDaysPerBlock = 36525;

// station::HoursFromDaily in blocks of days, each with the day on either side of it, so that
// `stop` is heard between them: the same hours as in one piece.
std::vector<model::HourlyDay> HoursInBlocks(const station::StationFile& file,
                                            const model::DailyExtremes& days,
                                            model::DailyMethod method,
                                            const station::CourseMonths& months,
                                            const std::atomic<bool>& stop) {
    std::vector<model::HourlyDay> hours;
    const std::size_t count = days.tmin.size();
    const std::chrono::sys_days first{days.first};
    for (std::size_t from = 0; from < count; from += kDaysPerBlock) {
        if (stop) throw model::Cancelled("interrupted");
        const std::size_t to = std::min(count, from + kDaysPerBlock);
        // The block owns days from to to-1 but is computed on start to end-1, a day wider on each
        // side where the run has one. With 40000 days the first block owns 0..36524 and is
        // computed on 0..36525; the second owns 36525..39999 and is computed on 36524..39999.
        const std::size_t start = from > 0 ? from - 1 : 0;
        const std::size_t end = std::min(count, to + 1);
        model::DailyExtremes block;
        block.first = std::chrono::year_month_day{first + std::chrono::days(start)};
        block.tmin.assign(days.tmin.begin() + static_cast<std::ptrdiff_t>(start),
                          days.tmin.begin() + static_cast<std::ptrdiff_t>(end));
        block.tmax.assign(days.tmax.begin() + static_cast<std::ptrdiff_t>(start),
                          days.tmax.begin() + static_cast<std::ptrdiff_t>(end));
        const std::chrono::sys_days blockFrom = first + std::chrono::days(from);
        const std::chrono::sys_days blockTo = first + std::chrono::days(to);
        for (model::HourlyDay& day : station::HoursFromDaily(file, block, method, months)) {
            const std::chrono::sys_days date{day.date};
            // The extra days are cut off by date and not by position, so the cut holds even when
            // the result has fewer days than the block. Without it the days at a seam would come
            // out twice.
            if (date >= blockFrom && date < blockTo) hours.push_back(day);
        }
    }
    return hours;
}

py::object HourlyFromDaily(const StationOf& stationOf, py::object stationArg, py::object dates,
                           py::object tmin, py::object tmax, const std::string& methodName) {
    const std::optional<model::DailyMethod> method = model::ParseDailyMethod(methodName);
    if (!method) {
        // The message lists the names from the model's own table, so it follows that table when a
        // method is added.
        std::string names;
        for (const model::DailyMethod each : model::DailyMethods())
            names += (names.empty() ? "" : ", ") + std::string(model::DailyMethodName(each));
        throw py::value_error("hourly_from_daily: method must be one of " + names + ", not '" +
                              methodName + "'");
    }
    const std::vector<long long> days = DaysOf(dates);
    const std::vector<double> lows = ValuesOf(tmin, "tmin", days.size());
    const std::vector<double> highs = ValuesOf(tmax, "tmax", days.size());

    // The given days, placed by date on a run of consecutive dates.
    model::DailyExtremes extremes;
    long long inverted = 0;
    if (!days.empty()) {
        // The dates may come in any order, so the run spans the earliest to the latest. January 3
        // and January 1 give three slots: the values go to slots 2 and 0, and slot 1 keeps its
        // NaN.
        const long long first = *std::min_element(days.begin(), days.end());
        const long long last = *std::max_element(days.begin(), days.end());
        extremes.first =
            std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{first}}};
        extremes.tmin.assign(static_cast<std::size_t>(last - first + 1), kNaN);
        extremes.tmax.assign(extremes.tmin.size(), kNaN);
        // A slot's NaN can't tell an absent date from one given without values, so the dates met
        // are marked separately. The mark is set before the inverted test, so a repeated date is
        // refused even when its first pair was left out.
        std::vector<bool> seen(extremes.tmin.size());
        for (std::size_t i = 0; i < days.size(); ++i) {
            const std::size_t index = static_cast<std::size_t>(days[i] - first);
            if (seen[index])
                throw py::value_error("hourly_from_daily: the date at position " +
                                      std::to_string(i) + " is given twice");
            seen[index] = true;
            // As a daily record is read: a day whose Tmin is above its Tmax is no day.
            if (lows[i] > highs[i]) {
                // The slot stays NaN, like a date that was not given. A pair holding a NaN does
                // not get here, since the comparison is then false; it is stored as it is and not
                // counted.
                ++inverted;
                continue;
            }
            extremes.tmin[index] = lows[i];
            extremes.tmax[index] = highs[i];
        }
    }
    if (inverted > 0)
        PyErr_WarnEx(PyExc_UserWarning,
                     ("hourly_from_daily: " + std::to_string(inverted) +
                      " days whose tmin is above their tmax were left out")
                         .c_str(),
                     1);

    // A station file is read here, as the command line reads it; a loaded station gives what it
    // read when it was loaded. The reading, the fits of the months' coefficients and the days
    // all hear Ctrl+C.
    const bool isPath = py::isinstance<py::str>(stationArg) ||
                        py::isinstance(stationArg, py::module_::import("os").attr("PathLike"));
    std::string path;
    // LoadedStation refers to the station and does not copy it, so the Python object must outlive
    // the work below; stationArg, held by value, keeps it alive until this function returns.
    std::optional<LoadedStation> loaded;
    if (isPath)
        path = py::str(py::module_::import("os").attr("fspath")(stationArg));
    else
        loaded.emplace(stationOf(stationArg));
    station::CourseMonths months; // where each month's coefficients come from, for attrs
    const std::vector<model::HourlyDay> hours =
        python_work::Interruptible([&](const std::atomic<bool>& stop) {
            // Passed as a progress callback, this ends the fitting of the months by an exception,
            // the same one HoursInBlocks throws between blocks.
            const auto heard = [&stop](double) {
                if (stop) throw model::Cancelled("interrupted");
            };
            station::StationFile file;
            if (loaded) {
                // The coefficients are asked for with the model's method alone, as they may cost a
                // fit. With the other methods months stays as constructed, and no sources are
                // attached to the frame.
                file = loaded->station.file;
                if (*method == model::DailyMethod::Model) months = loaded->courseMonths();
            } else {
                file = station::ReadStationFile(path);
                if (*method == model::DailyMethod::Model)
                    months = station::StationCourseMonths(file, heard);
            }
            return HoursInBlocks(file, extremes, *method, months, stop);
        });

    // Each day fills 24 rows, so two days make 48. The three pointers below advance together and
    // must write exactly this many values.
    const py::ssize_t rows = static_cast<py::ssize_t>(hours.size() * 24);
    py::array_t<long long> dateColumn(rows);
    py::array_t<long long> hourColumn(rows);
    py::array_t<double> temperatureColumn(rows);
    long long* date = dateColumn.mutable_data();
    long long* hour = hourColumn.mutable_data();
    double* temperature = temperatureColumn.mutable_data();
    for (const model::HourlyDay& day : hours) {
        // The date goes back to a day count, which to_datetime reads with unit "D" further down.
        const long long daysSinceEpoch = std::chrono::sys_days{day.date}.time_since_epoch().count();
        for (std::size_t h = 0; h < 24; ++h) {
            *date++ = daysSinceEpoch;
            *hour++ = static_cast<long long>(h);
            *temperature++ = day.T[h];
        }
    }
    const py::module_ pandas = py::module_::import("pandas");
    py::dict columns;
    columns["date"] = pandas.attr("to_datetime")(dateColumn, py::arg("unit") = "D");
    columns["hour"] = hourColumn;
    columns["T"] = temperatureColumn;
    py::object frame = pandas.attr("DataFrame")(columns);
    frame.attr("attrs")["units"] = py::dict(py::arg("T") = "degC");
    if (*method == model::DailyMethod::Model) {
        py::dict sources;
        // The keys are Python integers 1..12, and each month gets an entry whether or not the
        // given dates touch it.
        for (int month = 1; month <= 12; ++month)
            sources[py::int_(month)] =
                std::string(model::CoefficientSourceName(model::SourceOf(months, month)));
        frame.attr("attrs")["sources"] = sources;
    }
    return frame;
}

} // namespace

void RegisterDaily(py::module_& module, StationOf stationOf) {
    // The lambda keeps its own copy of stationOf, because the registered function is called long
    // after RegisterDaily has returned.
    module.def(
        "hourly_from_daily",
        [stationOf](py::object station, py::object dates, py::object tmin, py::object tmax,
                    const std::string& method) {
            return HourlyFromDaily(stationOf, std::move(station), std::move(dates), std::move(tmin),
                                   std::move(tmax), method);
        },
        py::arg("station"), py::arg("dates"), py::arg("tmin"), py::arg("tmax"),
        py::arg("method") = "model",
        R"(The hours of each day rebuilt from its lowest and highest temperature, as
diurnal-temp-cli hourly rebuilds them.

Parameters
----------
station : Station or str or os.PathLike
    A loaded Station, or a station file (JSON). Its place gives the sun; with method "model" its
    hourly record, where it has one, gives each month's coefficients of the model's day (without
    one, the defaults by latitude and season).
dates : sequence of dates
    Anything pandas.to_datetime takes; each date once, in any order.
tmin, tmax : array_like of float
    °C, one per date. A day with either value NaN gets no rows; a day whose tmin is above its
    tmax is left out with a UserWarning.
method : {"model", "parton-logan", "linvill", "wave", "cesaraccio"}
    "model": the model's day under the day's sun, scaled to the day's extremes; the others are
    the empirical shapes with their published constants.

Returns
-------
pandas.DataFrame
    Columns date (datetime64), hour (0..23 of the station's standard time) and T (°C at the full
    hour), 24 rows per day with both extremes, in date order. With method "model",
    attrs["sources"] maps each month 1..12 to where its coefficients come from: "fitted" (the
    month's mean day of the hourly record), "constrained" (fitted with kNight held, where the free
    fit leaves kNight and TGround trading off) or "default" (by latitude and season).)");
}

} // namespace python_daily
