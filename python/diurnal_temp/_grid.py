"""fit_many: the model fitted to every cell of a grid given as numpy arrays, on C++ threads."""

from __future__ import annotations

import numpy as np

from . import _diurnal_temp as _compiled
from ._checks import _method, _step, _threads
from ._results import CELL_RESULTS, CellFits


def _observed_days(observed) -> np.ndarray:
    """float64 with NaN where a value is masked (numpy.ma, netCDF4)."""
    if np.ma.isMaskedArray(observed):
        return np.ma.filled(observed.astype(np.float64), np.nan)
    array = np.asarray(observed)
    if array.dtype.kind not in "iuf":
        raise TypeError(f"observed must be numbers, not {array.dtype}")
    return array.astype(np.float64, copy=False)


def _per_cell(value, name: str, shape: tuple, whole: bool = False) -> np.ndarray:
    """A value of every cell: a number for all, or an array with the cells' dimensions (numpy
    broadcasting among them: size 1 along a dimension it does not vary on)."""
    if np.ma.isMaskedArray(value):
        value = np.ma.filled(value.astype(np.float64), np.nan)
    array = np.asarray(value)
    if array.dtype.kind not in "iuf":
        raise TypeError(f"{name} must be numbers, not {array.dtype}")
    if array.ndim not in (0, len(shape)):
        raise ValueError(
            f"{name} has {array.ndim} dimension(s) and the cells {len(shape)}: give it the "
            f"cells' dimensions (size 1 where it does not vary, e.g. {name}[:, None]) so that it "
            f"cannot broadcast along another dimension")
    try:
        return np.ascontiguousarray(np.broadcast_to(array.astype(np.float64), shape)).ravel()
    except ValueError as error:
        raise ValueError(f"{name} does not broadcast to the cells' shape {shape}: "
                         f"{error}") from None


def fit_many(observed, hours, *, latitude, longitude, month, utc_offset=0.0, k_night=3.0,
             method: str = "least-squares", free_knight: bool = False,
             step_minutes: float = 10.0, threads: int = 0) -> CellFits:
    """Fits every cell of a grid.

    Parameters
    ----------
    observed : array_like, shape (..., nbins)
        °C, each cell's month means at the clock ``hours``; NaN or masked values (numpy.ma,
        netCDF4) are bins without a value, left out as a station leaves out an empty bin.
    hours : array_like, shape (nbins,)
        Clock hours of the bins (UTC + utc_offset), ascending within [0, 24).
    latitude : float or array_like
        Degrees north, −90…90.
    longitude : float or array_like
        Degrees east, −180…180 or 0…360.
    month : int or array_like
        1..12.
    utc_offset : float or array_like
        Hours, −14…14: a clock per cell is as fast as one.
    k_night : float or array_like
        kNight, 1/day: fixed, the start of a free one, or the automatic fit's.
    method : {"least-squares", "auto"}
        Least squares, or the automatic fit of kDay started as a station load starts it.
    free_knight : bool
        Fit kNight too (least squares only).
    step_minutes : float
        Minutes; a step the fit refuses raises ModelError before any cell.
    threads : int
        C++ threads, 1..MAX_THREADS, 0 for the machine's cores.

    Each of latitude … k_night is a number or has the cells' dimensions (``observed.ndim - 1``),
    with size 1 where it does not vary: a 1-D latitude of a (lat, lon) grid is
    ``latitude[:, None]``.

    Returns
    -------
    CellFits
        Arrays of the cells' shape; a cell that cannot be fitted gets NaN and its status
        (:data:`STATUS`), never an exception.
    """
    days = _observed_days(observed)
    if days.ndim < 1:
        raise ValueError("observed needs a last dimension of bins")
    clock = np.asarray(hours, dtype=np.float64)
    if clock.ndim != 1 or clock.shape[0] != days.shape[-1]:
        raise ValueError("hours must be one-dimensional with as many values as observed has "
                         "bins (its last dimension)")
    if not (np.all((clock >= 0) & (clock < 24)) and np.all(np.diff(clock) > 0)):
        raise ValueError("hours must ascend strictly within [0, 24)")
    if clock.size < 3:
        raise ValueError("a day needs at least three bins")
    method = _method(method, free_knight)
    step = _step(step_minutes)
    threads = _threads(threads)
    shape = days.shape[:-1]
    month_values = np.asarray(month)
    if month_values.dtype.kind not in "iuf":
        raise TypeError(f"month must be whole numbers 1..12, not {month_values.dtype}")
    cells = [_per_cell(value, name, shape) for value, name in
             ((latitude, "latitude"), (longitude, "longitude"), (month_values, "month"),
              (utc_offset, "utc_offset"), (k_night, "k_night"))]
    values = _compiled.fit_many(np.ascontiguousarray(days), clock, *cells, method,
                                bool(free_knight), step, threads)
    arrays = {}
    for key in CELL_RESULTS:
        array = np.asarray(values[key]).reshape(shape)
        array.flags.writeable = False
        arrays[key] = array
    return CellFits(**arrays)
