// The module's rebuild of a grid's hours from daily extremes (grid_hours.h): arrays in, an array
// out, the GIL released while the cells are rebuilt; Ctrl+C stops the work after a cell.

#include "grid_hours_bindings.h"

#include "grid_hours.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

namespace py = pybind11;

namespace python_grid_hours {

namespace {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Dates = py::array_t<long long, py::array::c_style | py::array::forcecast>;

// A C-contiguous, aligned float64 copy where the given array is none.
Doubles Aligned(py::handle value) {
    // NumPy hands back the same array when it already meets the dtype and both flags, so the
    // result may share the caller's memory. Importing and calling NumPy needs the GIL, so
    // conversions come before the work starts.
    return Doubles(py::module_::import("numpy").attr("require")(value, "float64", "CA"));
}

// Runs work(stop) on a thread of its own while this one waits with the GIL released and looks
// at the interpreter's signals every 20 ms: on Ctrl+C it sets `stop`, waits for the work to end
// (after its cell) and raises KeyboardInterrupt.
template <typename Work> void Interruptible(Work work) {
    // These flags are declared before the worker, which holds references to them, so they outlive
    // it.
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    bool interrupted = false;
    {
        // Declared before the worker, so it is destroyed after it: the join happens with the GIL
        // still released, and only then is the GIL taken back.
        py::gil_scoped_release unlocked;
        std::jthread worker([&] {
            try {
                work(static_cast<const std::atomic<bool>&>(stop));
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is kept
                // here and rethrown on the calling thread.
                failure = std::current_exception();
            }
            // Reached after success and failure alike; without it the waiting loop would not end.
            done = true;
        });
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // PyErr_CheckSignals needs the GIL. The lock lasts for one pass of the loop, so other
            // Python threads can run during the sleep.
            py::gil_scoped_acquire locked;
            // After the first interrupt the signals are left alone: the Python error is already
            // set, and the loop only waits for the worker to finish.
            if (!interrupted && PyErr_CheckSignals() != 0) {
                interrupted = true;
                stop = true;
            }
        }
    }
    // The GIL is held again here, as error_already_set requires when it takes over the pending
    // Python error. An interrupt wins over a failure of the work.
    if (interrupted) throw py::error_already_set();
    if (failure) std::rethrow_exception(failure);
}

Dates DatesOf(py::handle value) {
    return Dates(py::module_::import("numpy").attr("require")(value, "int64", "CA"));
}

// Checks and converts everything under the GIL, gathers it in a DailyCells of plain pointers and
// vectors, then lets the worker write straight into the result's buffer. Bad input raises
// ValueError before any cell is rebuilt.
py::array RebuildCells(py::handle tminGiven, py::handle tmaxGiven, py::handle sunDatesGiven,
                       py::handle latitudeGiven, py::handle longitudeGiven, double utcOffset,
                       py::object coefficientsGiven, const std::string& methodName,
                       const std::string& sumKind, double low, double high, double base,
                       int threads, bool timeFirst) {
    const std::optional<model::DailyMethod> method = model::ParseDailyMethod(methodName);
    if (!method) throw py::value_error("unknown method '" + methodName + "'");
    const Doubles tmin = Aligned(tminGiven), tmax = Aligned(tmaxGiven);
    // At least two columns are required because the two halo days are subtracted below; fewer
    // would wrap the unsigned day count. Twelve columns give 10 days, and exactly two give an
    // empty result.
    if (tmin.ndim() != 2 || tmax.ndim() != 2 || tmin.shape(0) != tmax.shape(0) ||
        tmin.shape(1) != tmax.shape(1) || tmin.shape(1) < 2)
        throw py::value_error("tmin and tmax must be cells × (days + 2), alike");
    const Dates sunDates = DatesOf(sunDatesGiven);
    const Doubles latitude = Aligned(latitudeGiven), longitude = Aligned(longitudeGiven);
    grid::DailyCells cells;
    cells.cells = static_cast<std::size_t>(tmin.shape(0));
    cells.days = static_cast<std::size_t>(tmin.shape(1)) - 2;
    if (static_cast<std::size_t>(sunDates.size()) != cells.days + 2 ||
        static_cast<std::size_t>(latitude.size()) != cells.cells ||
        static_cast<std::size_t>(longitude.size()) != cells.cells)
        throw py::value_error("a sun date a day, a latitude and a longitude a cell");
    // These pointers borrow the buffers of tmin and tmax, which must stay in scope until the work
    // has ended. The dates and places are copied instead.
    cells.tmin = tmin.data();
    cells.tmax = tmax.data();
    cells.sunDates.assign(sunDates.data(), sunDates.data() + sunDates.size());
    cells.latitude.assign(latitude.data(), latitude.data() + latitude.size());
    cells.longitude.assign(longitude.data(), longitude.data() + longitude.size());
    cells.utcOffset = utcOffset;
    cells.method = *method;
    cells.timeFirst = timeFirst;
    // Declared outside the branch so that the buffer behind cells.coefficients outlives it.
    Doubles coefficients;
    if (!coefficientsGiven.is_none()) {
        coefficients = Aligned(coefficientsGiven);
        // Only the total is compared: 5 cells need 240 values.
        if (static_cast<std::size_t>(coefficients.size()) != cells.cells * 12 * 4)
            throw py::value_error("coefficients must be cells × 12 × 4");
        cells.coefficients = coefficients.data();
    }
    // Left unset, it asks for the hours themselves. A range reads only low and high; above and
    // below read only base.
    std::optional<model::HourSumSpec> sum;
    if (sumKind == "range")
        sum = model::HourSumSpec{model::HourSum::HoursInRange, low, high, 0};
    else if (sumKind == "above")
        sum = model::HourSumSpec{model::HourSum::DegreeHoursAbove, 0, 0, base};
    else if (sumKind == "below")
        sum = model::HourSumSpec{model::HourSum::DegreeHoursBelow, 0, 0, base};
    else if (!sumKind.empty())
        throw py::value_error("unknown sum '" + sumKind + "'");
    // For 5 cells and 10 days the shape is {5, 10, 24} for hours and {5, 10} for sums.
    std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(cells.cells),
                                   static_cast<py::ssize_t>(cells.days)};
    if (!sum) shape.push_back(24);
    // With time first, days and hours merge into one axis: the same block gives {240, 5} for hours
    // and {10, 5} for sums.
    if (timeFirst) {
        shape = {static_cast<py::ssize_t>(cells.days * (sum ? 1 : 24)),
                 static_cast<py::ssize_t>(cells.cells)};
    }
    py::array_t<double> out(shape);
    // The raw pointer is taken while the GIL is held, so the worker touches no Python object.
    double* into = out.mutable_data();
    Interruptible([&](const std::atomic<bool>& stop) {
        grid::RebuildCells(cells, sum, into, threads, stop);
    });
    return out;
}

// Fits from ready month × hour means, from days, or from both. The number of latitudes sets the
// cell count that the other arrays are checked against.
py::array FitCourseCells(py::object meansGiven, py::handle hoursGiven, py::object daysGiven,
                         py::object datesGiven, py::handle latitudeGiven, py::handle longitudeGiven,
                         double utcOffset, long long minCount, int threads) {
    const Doubles hours = Aligned(hoursGiven);
    // Filled only when means are given, but kept at function scope because cells.means points into
    // it.
    Doubles means;
    const Doubles latitude = Aligned(latitudeGiven), longitude = Aligned(longitudeGiven);
    grid::HourlyCells cells;
    cells.hours.assign(hours.data(), hours.data() + hours.size());
    cells.cells = static_cast<std::size_t>(latitude.size());
    if (!meansGiven.is_none()) {
        means = Aligned(meansGiven);
        if (static_cast<std::size_t>(means.size()) != cells.cells * 12 * cells.hours.size())
            throw py::value_error("means must be cells × 12 × hours");
        cells.means = means.data();
    } else if (daysGiven.is_none() || cells.hours.size() != 24) {
        // The bins are then built from the days, which hold 24 values each, so hours must have 24
        // entries too.
        throw py::value_error("without means, days at the hours 0..23");
    }
    // Empty hours need their own check: with no bins, an empty means array would match the
    // expected size of zero.
    if (cells.hours.empty() || static_cast<std::size_t>(longitude.size()) != cells.cells)
        throw py::value_error("a latitude and a longitude a cell");
    cells.minCount = minCount;
    cells.latitude.assign(latitude.data(), latitude.data() + latitude.size());
    cells.longitude.assign(longitude.data(), longitude.data() + longitude.size());
    cells.utcOffset = utcOffset;
    // Like means, this must outlive the branch, since cells.days borrows its buffer. The dates are
    // copied, so their array may end with the branch.
    Doubles days;
    if (!daysGiven.is_none()) {
        days = Aligned(daysGiven);
        const Dates dates = DatesOf(datesGiven);
        cells.dates.assign(dates.data(), dates.data() + dates.size());
        // Two cells with three dates need 2 × 3 × 24 = 144 values.
        if (static_cast<std::size_t>(days.size()) != cells.cells * cells.dates.size() * 24)
            throw py::value_error("days must be cells × dates × 24");
        cells.days = days.data();
    }
    // Assigned on the worker's thread and read only after Interruptible has joined it; an
    // interrupt or a failure throws before the copy below.
    std::vector<double> out;
    Interruptible(
        [&](const std::atomic<bool>& stop) { out = grid::FitCourseCells(cells, threads, stop); });
    // The array is created here, with the GIL held again. Its row-major order matches the flat
    // cells × 12 × 4 result, so a plain copy fills it.
    py::array_t<double> result(
        {static_cast<py::ssize_t>(cells.cells), py::ssize_t{12}, py::ssize_t{4}});
    std::copy(out.begin(), out.end(), result.mutable_data());
    return result;
}

} // namespace

void RegisterGridHours(py::module_& module) {
    // Python callers may pass None for coefficients, which leaves the pointer null and so selects
    // the defaults. Only time_first may be omitted.
    module.def("rebuild_cells", &RebuildCells, py::arg("tmin"), py::arg("tmax"),
               py::arg("sun_dates"), py::arg("latitude"), py::arg("longitude"),
               py::arg("utc_offset"), py::arg("coefficients"), py::arg("method"), py::arg("sum"),
               py::arg("low"), py::arg("high"), py::arg("base"), py::arg("threads"),
               py::arg("time_first") = false);
    // Either means or days may be None, but not both; dates are read only when days are given.
    module.def("fit_course_cells", &FitCourseCells, py::arg("means"), py::arg("hours"),
               py::arg("days"), py::arg("dates"), py::arg("latitude"), py::arg("longitude"),
               py::arg("utc_offset"), py::arg("min_count"), py::arg("threads"));
}

} // namespace python_grid_hours
