"""The diurnal temperature model from Python.

The daily course of near-surface air temperature, dT/dt + kNight·(T − TGround) = kDay·sin(Fi(t)),
fitted to a station's month-hour means or to every cell of a grid: the same arithmetic as
``diurnal-temp-cli`` and the window, to the last digit.

    import diurnal_temp as dt
    s = dt.Station.load("my/station.json")
    r = dt.fit(s, 7, free_knight=True)        # a FitResult: r.kDay, r.TGround, r.kNight, r.Rms …
    e = dt.fit(s, 7, model="extended")        # an ExtendedFit: … e.kMix; the extended model
    p = dt.fit(s, 7, method="parton-logan")   # a ShapeFit: p.Tmin, p.Tmax, p.TminNext …
    table = dt.network(["a.json", "b.json"])  # a pandas.DataFrame, a row per station and month
    cells = dt.fit_many(obs, hours, latitude=lat, longitude=lon, month=7)  # a grid's cells
    ds = dt.fit_dataset(era5["t2m"])          # an xarray.Dataset of kDay, TGround … and status

Units throughout: temperatures °C, kDay °C/day, kNight 1/day, hours of the clock UTC +
utc_offset, latitude degrees north (−90…90), longitude degrees east (−180…180 or 0…360), steps
in minutes. Arguments are snake_case; results keep the model's own names (kDay, TGround, kNight,
T0, Rms, MaxDev).

Errors of the model and of station files are raised as :class:`ModelError` (a ValueError) and
:class:`StationError` (a ModelError) with the program's message in the user's language; bad
arguments as ValueError or TypeError. Every call can be interrupted with Ctrl+C
(KeyboardInterrupt), and every call releases the GIL while it works: threads run side by side.
"""

from __future__ import annotations

# The package by subject: the argument checks (_checks), the constants and errors (_constants),
# the results (_results), the station (_station), a month's fit (_fits), the model's days
# (_days), a network of station files (_network), grids as numpy arrays (_grid) and as xarray
# data (_dataset), hours from daily extremes (_daily), and Ctrl+C heard on every thread
# (_interrupt, which installs its handler when imported).
from . import _interrupt  # noqa: F401
from ._constants import (MAX_RUN_POINTS, MAX_THREADS, MODELS, SHAPES, STATUS, STATUS_MEANINGS,
                         ModelError, StationError)
from ._constants import PathLike  # noqa: F401  (the type of a path the functions take)
from ._daily import hourly_from_daily
from ._dataset import fit_dataset
from ._days import model_day, run_days
from ._fits import fit
from ._grid import fit_many
from ._hourly_grid import (CALENDARS, DAILY_METHODS, degree_hours, fit_hourly_coefficients,
                           hourly_dataset, hours_in_range)
from ._network import network
from ._results import CellFits, ExtendedFit, FitResult, ModelDay, ShapeFit
from ._station import Station, _station_from_state
from ._version import __version__

__all__ = [
    "Station", "FitResult", "ExtendedFit", "ShapeFit", "CellFits", "ModelDay", "fit", "fit_many",
    "run_days", "model_day", "network", "hourly_from_daily", "fit_dataset", "hourly_dataset",
    "hours_in_range", "degree_hours", "fit_hourly_coefficients", "SHAPES", "MODELS",
    "DAILY_METHODS", "CALENDARS", "STATUS", "STATUS_MEANINGS", "MAX_THREADS", "MAX_RUN_POINTS",
    "ModelError", "StationError", "__version__",
]

# The public functions and the station under the package's name, where help() and pickles
# look for them, whichever module defines them.
for _public in (Station, _station_from_state, fit, run_days, model_day, fit_many, network,
                hourly_from_daily, hourly_dataset, hours_in_range, degree_hours,
                fit_hourly_coefficients):
    _public.__module__ = __name__
del _public
