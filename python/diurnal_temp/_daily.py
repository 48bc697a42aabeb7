"""hourly_from_daily: a station's hours rebuilt from daily extremes, as the command line's hourly
command rebuilds them."""

from __future__ import annotations

import os

from . import _diurnal_temp as _compiled
from ._checks import _path
from ._station import Station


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
