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

import datetime
import json
import math
import numbers
import operator
import os
import pathlib
from typing import Iterable, Optional, Sequence, Union

import numpy as np

from . import _diurnal_temp as _compiled
from ._results import (CELL_RESULTS, CellFits, ExtendedFit, FitResult, ModelDay, ShapeFit,
                       _frozen_array)
from ._version import __version__

ModelError = _compiled.ModelError
StationError = _compiled.StationError
for _error in (ModelError, StationError):
    _error.__module__ = "diurnal_temp"

#: What became of a cell of :func:`fit_many` and :func:`fit_dataset`: name → code.
STATUS = dict(_compiled.STATUS)
#: Each status as a sentence.
STATUS_MEANINGS = {
    "FITTED": "fitted",
    "MISSING_VALUES": "fewer than three bins with a value",
    "NO_SUN": "the sun stays below the horizon all day",
    "REFUSED": "the fit has no unique answer or refused the cell's kNight, step or hours",
    "KNIGHT_AT_EDGE": "fitted, but a free kNight ended at the edge of the stable range",
    "BAD_PLACE": "latitude, longitude, clock offset, month or kNight out of range",
    "FLAT_RESPONSE": "no answer: the response is too flat for the observations to decide",
    "NON_POSITIVE_KDAY": "no answer: kDay is not above 0",
    "GROUND_OUT_OF_RANGE": "no answer: TGround far outside the observed temperatures",
}
#: The empirical shapes that :func:`fit` and :func:`network` take as ``method``.
SHAPES = tuple(_compiled.SHAPES)
#: The models of :func:`fit` and :func:`network`: the heat-balance model and the extended one.
MODELS = ("heat-balance", "extended")
#: The most threads (or network jobs) a call takes; 0 asks for the machine's cores.
MAX_THREADS = max(16, 4 * _compiled.HARDWARE_THREADS)
#: The most points :func:`run_days` returns (two float64 arrays: 16 bytes a point).
MAX_RUN_POINTS = 20_000_000

PathLike = Union[str, os.PathLike]

__all__ = [
    "Station", "FitResult", "ExtendedFit", "ShapeFit", "CellFits", "ModelDay", "fit", "fit_many", "run_days", "model_day",
    "network", "hourly_from_daily", "fit_dataset", "SHAPES", "MODELS", "STATUS", "STATUS_MEANINGS", "MAX_THREADS", "MAX_RUN_POINTS",
    "ModelError", "StationError", "__version__",
    "hourly_dataset", "hours_in_range", "degree_hours", "fit_hourly_coefficients", "DAILY_METHODS",
    "CALENDARS",
]


# ---- Checks of arguments -------------------------------------------------------------------

def _integer(value, name: str) -> int:
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name} must be an integer, not a bool")
    try:
        return operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be an integer, not {type(value).__name__}") from None


def _month(value) -> int:
    month = _integer(value, "month")
    if not 1 <= month <= 12:
        raise ValueError(f"month must be 1..12, not {month}")
    return month


def _real(value, name: str) -> float:
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (numbers.Real, np.number)):
        raise TypeError(f"{name} must be a number, not {type(value).__name__}")
    return float(value)


def _step(value) -> float:
    step = _real(value, "step_minutes")
    if not (math.isfinite(step) and step > 0):
        raise ValueError(f"step_minutes must be a finite number above 0, not {step!r}")
    return step


def _threads(value, name: str = "threads") -> int:
    threads = _integer(value, name)
    if threads == 0:
        return _compiled.HARDWARE_THREADS
    if not 1 <= threads <= MAX_THREADS:
        raise ValueError(f"{name} must be 0 (the machine's cores) or 1..{MAX_THREADS}, "
                         f"not {threads}")
    return threads


def _method(value, free_knight: bool) -> str:
    if value not in ("least-squares", "auto"):
        raise ValueError(f'method must be "least-squares" or "auto", not {value!r}')
    if free_knight and value != "least-squares":
        raise ValueError('free_knight needs method="least-squares"')
    return value


def _fit_method(method, model, free_knight: bool, k_night=None) -> tuple:
    """The method and model of :func:`fit` and :func:`network`, refused as the command line's
    ``--method`` and ``--model`` refuse them; returns (method, extended)."""
    if model not in MODELS:
        raise ValueError(f'model must be "heat-balance" or "extended", not {model!r}')
    names = ("least-squares", "auto") + SHAPES
    if method not in names:
        raise ValueError(f"method must be one of {', '.join(map(repr, names))}, not {method!r}")
    extended = model == "extended"
    if extended and method != "least-squares":
        raise ValueError('model="extended" is fitted by least squares: leave out method or give '
                         'method="least-squares"')
    if free_knight and (extended or method != "least-squares"):
        raise ValueError("free_knight is for the heat-balance model: the extended model's kNight "
                         "is always fitted" if extended else 'free_knight needs '
                         'method="least-squares"')
    if k_night is not None and (extended or method in SHAPES):
        raise ValueError("k_night is for the heat-balance model: the extended model fits its "
                         "kNight" if extended else f"k_night has no part in the shape {method!r}")
    return method, extended


def _path(value, name: str = "path") -> str:
    try:
        return os.fspath(value)
    except TypeError:
        raise TypeError(f"{name} must be a str or a path, not {type(value).__name__}") from None


# ---- Stations ------------------------------------------------------------------------------

def _station_from_state(state) -> "Station":
    return Station(_compiled.StationData.from_state(state))


class Station:
    """A station: its place and its record read into each month's mean day (clock-time bins),
    with the start values of every month fitted by the automatic fit as a station load does.

    Made by :meth:`load` or :meth:`from_record`; picklable (the pickle holds the month means, not
    the files) and immutable.
    """

    __slots__ = ("_data",)

    def __init__(self, data):
        if not isinstance(data, _compiled.StationData):
            raise TypeError("a Station is made by Station.load or Station.from_record")
        self._data = data

    @classmethod
    def load(cls, path: PathLike) -> "Station":
        """Reads a station file (JSON) and its record.

        Parameters
        ----------
        path : str or os.PathLike
            The station file.

        Raises
        ------
        StationError
            Naming the file, the line and what is wrong.
        """
        return cls(_compiled.StationData.load(_path(path)))

    @classmethod
    def from_record(cls, record: PathLike, *, latitude: float, longitude: float,
                    **keys) -> "Station":
        """A station from a record (CSV) and the keys of a station file as keywords.

        ``Station.from_record("hourly.csv", latitude=55.83, longitude=37.63, utc_offset=3,
        time_column="date", temperature_column="temperature", bin_minutes=60)``

        Parameters
        ----------
        record : str or os.PathLike
            The record.
        latitude : float
            Degrees north, −90…90.
        longitude : float
            Degrees east, −180…180.
        **keys
            Any key of the station file (``name`` defaults to the record's file name); the
            station file reader checks them.

        Raises
        ------
        StationError
            Naming the record and what is wrong.
        """
        if "observations" in keys:
            raise TypeError("from_record() takes the record as its first argument, not as "
                            "observations=")
        record = _path(record, "record")
        stem = pathlib.Path(record).stem
        file = {"name": stem}
        file.update(keys)
        file["latitude"] = latitude
        file["longitude"] = longitude
        file["observations"] = os.path.abspath(record)
        text = json.dumps(file, ensure_ascii=False)
        return cls(_compiled.StationData.from_record(record, text))

    def __reduce__(self):
        return (_station_from_state, (self._data.state(),))

    @property
    def path(self) -> Optional[pathlib.Path]:
        """The station file, or None for a station made by :meth:`from_record`."""
        return pathlib.Path(self._data.path) if self._data.path else None

    @property
    def record(self) -> Optional[pathlib.Path]:
        """The record a station of :meth:`from_record` was made from, else None."""
        return pathlib.Path(self._data.record) if self._data.record else None

    @property
    def name(self) -> str:
        return self._data.name

    @property
    def latitude(self) -> float:
        """Degrees north."""
        return self._data.latitude

    @property
    def longitude(self) -> float:
        """Degrees east."""
        return self._data.longitude

    @property
    def utc_offset(self) -> float:
        """Hours by which the station's clock is ahead of UTC."""
        return self._data.utc_offset

    @property
    def k_night(self) -> float:
        """The station's kNight, 1/day."""
        return self._data.k_night

    @property
    def skipped(self) -> int:
        """Rows of the record without a temperature."""
        return self._data.skipped

    @property
    def months(self) -> list:
        """The months with data (at least three bins)."""
        return list(self._data.months)

    @property
    def warnings(self) -> tuple:
        """What looks wrong in the record though it reads (a clock or a sign likely mistaken),
        as the command line's ``station`` prints it."""
        return tuple(self._data.warnings)

    def start_values(self, month: int) -> Optional[dict]:
        """What a month selection writes into the fields: the automatic fit of the month made
        when the station was loaded (from kDay 50, TGround and T0 the month's mean, the
        station's kNight, a 10-minute step), or the start values themselves where that fit was
        refused or no answer. Keys TGround, T0 (°C), kNight (1/day), kDay (°C/day); None for a
        month without data."""
        return self._data.start_values(_month(month))

    def bins(self, month: int) -> np.ndarray:
        """Start hours of the month's clock-time bins (station clock)."""
        return _frozen_array(self._data.bins(_month(month)))

    def observed(self, month: int) -> np.ndarray:
        """°C, the mean of each of the month's bins."""
        return _frozen_array(self._data.observed(_month(month)))

    def counts(self, month: int) -> np.ndarray:
        """Values in each of the month's bins."""
        return _frozen_array(self._data.counts(_month(month)), np.int64)

    def sun_heights(self, month: int, hours: Optional[Sequence[float]] = None) -> np.ndarray:
        """Degrees, the true height of the sun's centre on the month's 15th at the given clock
        hours (default: the bins' hours), negative below the horizon."""
        month = _month(month)
        at = self._data.bins(month) if hours is None else np.asarray(hours, dtype=np.float64)
        return _frozen_array(self._data.sun_heights(month, list(np.ravel(at))))

    def __repr__(self) -> str:
        return (f"<diurnal_temp.Station {self.name!r} {self.latitude:g}N {self.longitude:g}E "
                f"UTC{self.utc_offset:+g} months={self.months}>")


def _station_data(station):
    if station is None:
        return None
    if not isinstance(station, Station):
        raise TypeError(f"station must be a Station or None, not {type(station).__name__}")
    return station._data


# ---- A month -------------------------------------------------------------------------------

def fit(station: Optional[Station], month: int, *, method: str = "least-squares",
        model: str = "heat-balance", free_knight: bool = False, step_minutes: float = 10.0,
        k_night: Optional[float] = None) -> Union[FitResult, ExtendedFit, ShapeFit]:
    """Fits a month as ``diurnal-temp-cli fit --station … --month M --method … --model …`` does.

    Parameters
    ----------
    station : Station or None
        None is the built-in 2007 station.
    month : int
        1..12; a station's month needs data.
    method : str
        ``"least-squares"`` (kDay and TGround, with ``free_knight`` kNight too), ``"auto"`` (the
        window's automatic fit of kDay), or an empirical shape fitted to the month's mean day
        (:data:`SHAPES`): ``"parton-logan"``, ``"linvill"``, ``"wave"``, ``"cesaraccio"`` (the
        day's Tmin, Tmax and the night's TminNext, °C, free; their published constants),
        ``"harmonic"`` (Tmean, A1, peak1) or ``"harmonic2"`` (and A2, peak2).
    model : {"heat-balance", "extended"}
        The model fitted: the heat-balance model, or the extended one (kDay, TGround, kNight and
        kMix, always by least squares: ``method`` stays ``"least-squares"``).
    free_knight : bool
        Fit kNight too (the heat-balance model by least squares only).
    step_minutes : float
        The model's step, minutes, above 0 (least squares and the extended model: at most 2880,
        at least 0.001). The shapes take no step.
    k_night : float, optional
        1/day, replaces the month's start kNight (the heat-balance model only).

    Returns
    -------
    FitResult, ExtendedFit or ShapeFit
        A FitResult for the heat-balance model, an ExtendedFit for ``model="extended"``, a
        ShapeFit for a shape; each with the command line's keys, ``status`` and ``warnings``.

    Raises
    ------
    ModelError
        A fit the model refuses, with its message.
    ValueError
        A method, model or argument that the others exclude, as the command line refuses them.
    """
    month = _month(month)
    method, extended = _fit_method(method, model, free_knight, k_night)
    step = _step(step_minutes)
    if extended:
        return ExtendedFit._from_compiled(
            month, _compiled.fit_extended(_station_data(station), month, step))
    if method in SHAPES:
        return ShapeFit._from_compiled(
            month, method, _compiled.fit_shape(_station_data(station), month, method))
    if k_night is not None:
        k_night = _real(k_night, "k_night")
    values = _compiled.fit(_station_data(station), month, method, bool(free_knight), step,
                           k_night)
    return FitResult._from_compiled(month, method, values)


def run_days(station: Optional[Station], month: int, *, t_ground: float, t0: float,
             k_night: float, k_day: float, step_minutes: float = 10.0,
             days: int = 1) -> tuple:
    """Runs the model day by day from t = 0 as ``diurnal-temp-cli run`` does.

    Parameters
    ----------
    station : Station or None
        Its month's sun and sample hours; None is the built-in station.
    month : int
        1..12.
    t_ground : float
        TGround, °C.
    t0 : float
        °C, the temperature at t = 0.
    k_night : float
        kNight, 1/day.
    k_day : float
        kDay, °C/day.
    step_minutes : float
        Minutes, above 0.
    days : int
        At least 1; ``days × (1440 / step_minutes + 1)`` points at most :data:`MAX_RUN_POINTS`.

    Returns
    -------
    (t, T) : tuple of numpy.ndarray
        Model time in days and °C at the start and after every step.
    """
    month = _month(month)
    step = _step(step_minutes)
    days = _integer(days, "days")
    if days < 1:
        raise ValueError("days must be at least 1")
    points = days * (math.ceil(1440.0 / step) + 1) + 1
    if points > MAX_RUN_POINTS:
        raise ValueError(f"run_days would return about {points:,} points, more than "
                         f"MAX_RUN_POINTS = {MAX_RUN_POINTS:,}: fewer days or a longer step")
    t, T = _compiled.run_days(_station_data(station), month,
                              _real(t_ground, "t_ground"), _real(t0, "t0"),
                              _real(k_night, "k_night"), _real(k_day, "k_day"), step, days)
    return t, T


def _date(value) -> datetime.date:
    if isinstance(value, datetime.datetime):
        return value.date()
    if isinstance(value, datetime.date):
        return value
    if isinstance(value, (str, np.datetime64)):
        day = np.datetime64(value, "D")
        if np.isnat(day):
            raise ValueError("date is not a date")
        return day.astype(datetime.date)
    raise TypeError(f"date must be a datetime.date, an ISO text or a numpy.datetime64, not "
                    f"{type(value).__name__}")


def model_day(latitude: float, longitude: float, date, *, k_day: float, t_ground: float,
              k_night: float, step_minutes: float = 10.0, utc_offset: float = 0.0) -> ModelDay:
    """The model's periodic day at any place and date, without a station.

    Parameters
    ----------
    latitude : float
        Degrees north, −90…90.
    longitude : float
        Degrees east, −180…180 or 0…360.
    date : datetime.date, str or numpy.datetime64
        The day (its sun).
    k_day : float
        kDay, °C/day.
    t_ground : float
        TGround, °C.
    k_night : float
        kNight, 1/day, above 0 with kNight·step below 2 days.
    step_minutes : float
        Minutes, above 0.
    utc_offset : float
        Hours, −14…14: the day runs from 00:00 of the clock UTC + utc_offset.

    Returns
    -------
    ModelDay
        The periodic course: the day that ends where it starts.
    """
    latitude = _real(latitude, "latitude")
    longitude = _real(longitude, "longitude")
    if not -90 <= latitude <= 90:
        raise ValueError(f"latitude must be -90..90, not {latitude}")
    if not -180 <= longitude <= 360:
        raise ValueError(f"longitude must be -180..180 or 0..360, not {longitude}")
    if longitude > 180:
        longitude -= 360
    utc_offset = _real(utc_offset, "utc_offset")
    if not -14 <= utc_offset <= 14:
        raise ValueError(f"utc_offset must be -14..14, not {utc_offset}")
    k_night = _real(k_night, "k_night")
    step = _step(step_minutes)
    if not (k_night > 0 and k_night * step / 1440.0 < 2):
        raise ValueError("k_night must be above 0 with k_night × step below 2 days")
    day = _date(date)
    values = _compiled.model_day(latitude, longitude, day.year, day.month, day.day, utc_offset,
                                 _real(k_day, "k_day"), _real(t_ground, "t_ground"), k_night,
                                 step)
    return ModelDay(latitude=latitude, longitude=longitude, date=day, utc_offset=utc_offset,
                    kDay=float(k_day), TGround=float(t_ground), kNight=k_night,
                    step_minutes=step, T0=values["T0"], Tmax=values["Tmax"],
                    Tmin=values["Tmin"], hours=_frozen_array(values["hours"]),
                    T=_frozen_array(values["T"]), hourly_T=_frozen_array(values["hourly_T"]),
                    sun_height=_frozen_array(values["sun_height"]))


# ---- Many cells ----------------------------------------------------------------------------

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


# ---- A network of stations -----------------------------------------------------------------

def network(paths: Iterable[PathLike], *, method: str = "least-squares",
            model: str = "heat-balance", free_knight: bool = False,
            step_minutes: Optional[float] = None, jobs: int = 0):
    """Every month of every station file, as ``diurnal-temp-cli network`` writes it.

    Parameters
    ----------
    paths : iterable of str or os.PathLike
        Station files.
    method : str
        ``"least-squares"``, ``"auto"`` or an empirical shape (:data:`SHAPES`), as in
        :func:`fit`.
    model : {"heat-balance", "extended"}
        As in :func:`fit`; the extended model is fitted by least squares.
    free_knight : bool
        The heat-balance model by least squares only.
    step_minutes : float, optional
        Minutes; the default is the command line's, 10.
    jobs : int
        Stations fitted at once, 1..MAX_THREADS, 0 for the machine's cores.

    Returns
    -------
    pandas.DataFrame (a dict of lists without pandas)
        A row per station and month in the order of ``paths``: the command line's columns (its
        ``method`` is ``"extended"`` for the extended model, a shape's name for a shape), its
        ``warnings`` (``no_data``, ``ill_conditioned;<why>``) and ``error`` for a station or month
        that failed. ``month`` and ``bins`` are integers (pandas' nullable Int64: missing for a
        station that could not be read). With the extended model or a shape a last column
        ``parameters`` holds what the model's columns do not, ``name=value`` joined by ``;``
        (``kMix``; a shape's ``Tmin``, ``Tmax``, ``TminNext`` or its harmonics' terms).
    """
    if isinstance(paths, (str, os.PathLike)):
        raise TypeError("paths must be a list of station files, not one")
    files = [_path(path) for path in paths]
    method, extended = _fit_method(method, model, free_knight)
    step = None if step_minutes is None else _step(step_minutes)
    table = _compiled.network(files, method, extended, bool(free_knight), step,
                              _threads(jobs, "jobs"))
    try:
        import pandas
    except ImportError:
        return table
    frame = pandas.DataFrame(table, columns=list(table))
    for column in ("month", "bins"):
        frame[column] = frame[column].astype("Int64")
    return frame


def hourly_from_daily(station, dates, tmin, tmax, *, method: str = "model"):
    """Hours rebuilt from daily extremes, as ``diurnal-temp-cli hourly`` rebuilds them.

    Parameters
    ----------
    station : Station, str or os.PathLike
        A loaded station or a station file. With ``method="model"`` its hourly record gives the
        months' coefficients; without one, the defaults by latitude and season.
    dates : sequence of dates
        Anything ``pandas.to_datetime`` takes, each date once, in any order.
    tmin, tmax : sequence of float
        The day's lowest and highest temperature, °C, one per date; a day with a NaN gets no
        rows, a day whose tmin is above its tmax is left out with a ``UserWarning``.
    method : str
        ``"model"``, ``"parton-logan"``, ``"linvill"``, ``"wave"`` or ``"cesaraccio"``.

    Returns
    -------
    pandas.DataFrame
        Columns ``date`` (datetime64), ``hour`` (0…23, the station's standard time) and ``T``
        (°C at the full hour).
    """
    if isinstance(station, Station):
        station = station._data
    elif isinstance(station, (str, os.PathLike)):
        station = _path(station, "station")
    else:
        raise TypeError(f"station must be a Station or a path, not {type(station).__name__}")
    return _compiled.hourly_from_daily(station, dates, tmin, tmax, method=method)


from ._dataset import fit_dataset  # noqa: E402  (needs the functions above)
from ._hourly_grid import (CALENDARS, DAILY_METHODS, degree_hours,  # noqa: E402
                           fit_hourly_coefficients, hourly_dataset, hours_in_range)
