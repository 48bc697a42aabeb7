"""The model's days run forward: a station's month day by day (run_days), and the periodic day
at any place and date without a station (model_day)."""

from __future__ import annotations

import datetime
import math
from typing import Optional

import numpy as np

from . import _diurnal_temp as _compiled
from ._checks import _integer, _month, _real, _step
from ._constants import MAX_RUN_POINTS
from ._results import ModelDay, _frozen_array
from ._station import Station, _station_data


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
        Minutes, above 0; ``1440 / step_minutes + 1`` points at most :data:`MAX_RUN_POINTS`.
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
    points = math.ceil(1440.0 / step) + 1
    if points > MAX_RUN_POINTS:
        raise ValueError(f"model_day would return about {points:,} points, more than "
                         f"MAX_RUN_POINTS = {MAX_RUN_POINTS:,}: a longer step")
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
