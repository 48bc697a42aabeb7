#pragma once
// The module's functions of daily records: hours rebuilt from daily extremes.

#include "station.h"

#include <pybind11/pybind11.h>

#include <functional>

namespace python_daily {

// The station inside a Station object of the module; throws pybind11's cast_error for any other
// object.
using StationOf = std::function<const station::Station&(pybind11::handle)>;

// Adds hourly_from_daily() to `module`.
void RegisterDaily(pybind11::module_& module, StationOf stationOf);

} // namespace python_daily
