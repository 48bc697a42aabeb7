"""hourly_from_daily: a station's hours rebuilt from daily extremes, as the command line's hourly
command rebuilds them, with the extremes checked as its daily reader checks them."""

from __future__ import annotations

import os
from typing import Optional

import numpy as np

from . import _diurnal_temp as _compiled
from ._checks import (_first_not_air, _is_kelvin, _not_air_message, _path, _real_array,
                      _KELVIN_OFFSET)
from ._station import Station


def _calendar_days(dates) -> np.ndarray:
    """The dates as datetime64[D]: the calendar date each one names on its own clock, a time of
    day dropped (a date of Asia/Tokyo's midnight stays that day, not the UTC day before)."""
    import pandas
    try:
        converted = pandas.to_datetime(dates)
    except ValueError:
        # Dates of several time zones: pandas takes them only as UTC, and they are taken here
        # one by one, each on its own wall clock.
        if isinstance(dates, (str, bytes)) or not np.iterable(dates):
            raise
        converted = pandas.Index([pandas.Timestamp(each) for each in dates], dtype=object)
    if isinstance(converted, pandas.Series):
        if converted.dt.tz is not None:
            converted = converted.dt.tz_localize(None)
        values = converted.to_numpy(dtype="datetime64[ns]")
    elif isinstance(converted, pandas.DatetimeIndex):
        if converted.tz is not None:
            converted = converted.tz_localize(None)
        values = converted.to_numpy(dtype="datetime64[ns]")
    elif isinstance(converted, pandas.Timestamp):
        values = np.array([converted.tz_localize(None) if converted.tz is not None
                           else converted], dtype="datetime64[ns]")
    else:
        # Dates of several time zones come back as objects: each its own wall clock.
        values = np.array([pandas.NaT if pandas.isna(each) else
                           pandas.Timestamp(each).tz_localize(None)
                           if pandas.Timestamp(each).tz is not None else pandas.Timestamp(each)
                           for each in converted], dtype="datetime64[ns]")
    return values.astype("datetime64[D]")


def _kelvin_units(tmin, tmax, units: Optional[str]) -> Optional[bool]:
    """Whether the extremes are kelvin: by the units given, else by the ``units`` attribute of
    tmin and tmax (xarray, pandas), which must agree; None where nothing says."""
    if units is not None:
        if not isinstance(units, str):
            raise TypeError(f"units must be a str, not {type(units).__name__}")
        return _is_kelvin(units)
    found = [getattr(values, "attrs", {}).get("units") for values in (tmin, tmax)]
    kinds = {_is_kelvin(each) for each in found if each is not None}
    if len(kinds) > 1:
        raise ValueError(f"tmin and tmax have different units: {found[0]!r} and {found[1]!r}")
    return kinds.pop() if kinds else None


def _extremes_in_celsius(values, name: str, kelvin: bool, units_given: bool) -> np.ndarray:
    given = _real_array(values, name)
    celsius = given - _KELVIN_OFFSET if kelvin else given
    index = _first_not_air(celsius)
    if index is not None:
        raise ValueError(f"hourly_from_daily: {name}[{index}] = " + _not_air_message(
            float(given.ravel()[index]), kelvin, units_given, 'give units="K"'))
    return celsius


def hourly_from_daily(station, dates, tmin, tmax, *, method: str = "model",
                      units: Optional[str] = None):
    """Hours rebuilt from daily extremes, as ``diurnal-temp-cli hourly`` rebuilds them.

    Parameters
    ----------
    station : Station, str or os.PathLike
        A loaded station or a station file. With ``method="model"`` its hourly record gives the
        months' coefficients; without one, the defaults by latitude and season. A loaded station
        uses the record as it was read when it was loaded (or pickled).
    dates : sequence of dates
        Anything ``pandas.to_datetime`` takes, each date once, in any order. Each is the
        calendar date it names on its own clock: a time of day and a time zone are dropped.
    tmin, tmax : sequence of float
        The day's lowest and highest temperature, one per date; a day with a NaN gets no rows, a
        day whose tmin is above its tmax is left out with a ``UserWarning``. An air temperature:
        −100…70 °C once converted, as the command line's daily reader takes it.
    method : str
        ``"model"``, ``"parton-logan"``, ``"linvill"``, ``"wave"`` or ``"cesaraccio"``.
    units : str, optional
        ``"K"`` or ``"degC"`` (the spellings of CF); default the ``units`` attribute of tmin and
        tmax (xarray, pandas), else °C.

    Returns
    -------
    pandas.DataFrame
        Columns ``date`` (datetime64), ``hour`` (0…23, the station's standard time) and ``T``
        (°C at the full hour). With ``method="model"``, ``attrs["sources"]`` maps each month
        1…12 to where its coefficients come from: ``"fitted"``, ``"constrained"`` (kNight held
        where the month's free fit leaves it trading off with TGround) or ``"default"``.
    """
    if isinstance(station, Station):
        station = station._data
    elif isinstance(station, (str, os.PathLike)):
        station = _path(station, "station")
    else:
        raise TypeError(f"station must be a Station or a path, not {type(station).__name__}")
    kelvin = _kelvin_units(tmin, tmax, units)
    lows = _extremes_in_celsius(tmin, "tmin", bool(kelvin), kelvin is not None)
    highs = _extremes_in_celsius(tmax, "tmax", bool(kelvin), kelvin is not None)
    return _compiled.hourly_from_daily(station, _calendar_days(dates), lows, highs,
                                       method=method)
