#pragma once
// The module's functions of daily records: hours rebuilt from daily extremes.

#include "daily/daily_hours.h"
#include "station.h"

#include <pybind11/pybind11.h>

#include <functional>

namespace python_daily {

// A loaded station as hours from daily extremes take it: its place and record, and its months'
// coefficients of the model's day, fitted once from the hourly record it read (the work of the
// first call that asks).
struct LoadedStation {
    const station::Station& station;
    std::function<const station::CourseMonths&()> courseMonths;
};

// The station inside a Station object of the module; throws pybind11's cast_error for any other
// object.
using StationOf = std::function<LoadedStation(pybind11::handle)>;

// Adds hourly_from_daily() to `module`.
void RegisterDaily(pybind11::module_& module, StationOf stationOf);

} // namespace python_daily
