#pragma once
// The module's functions of a grid's daily extremes: their hours rebuilt, or sums of them.

#include <pybind11/pybind11.h>

namespace python_grid_hours {

// Adds rebuild_cells() and fit_course_cells() to `module`.
void RegisterGridHours(pybind11::module_& module);

} // namespace python_grid_hours
