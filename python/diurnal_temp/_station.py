"""Station: a station's place and its record read into each month's mean day, as a station load
of the command line reads them."""

from __future__ import annotations

import json
import os
import pathlib
from typing import Optional, Sequence

import numpy as np

from . import _diurnal_temp as _compiled
from ._checks import _month, _path
from ._constants import PathLike
from ._results import _frozen_array


def _station_from_state(state) -> "Station":
    return Station(_compiled.StationData.from_state(state))


class Station:
    """A station: its place and its record read into each month's mean day (clock-time bins),
    with the start values of every month fitted by the automatic fit as a station load does.

    Made by :meth:`load` or :meth:`from_record`; immutable: it holds what it read (the month
    means and the hourly record's values at the full hours), so a record changed or deleted
    afterwards changes none of its results. Picklable with all of it, not the files: a worker
    without the files gets the same results.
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
    def from_record(cls, record: PathLike, *, latitude: Optional[float] = None,
                    longitude: Optional[float] = None, **keys) -> "Station":
        """A station from a record and the keys of a station file as keywords, as
        ``diurnal-temp-cli station --record`` makes one.

        ``Station.from_record("hourly.csv", latitude=55.83, longitude=37.63, utc_offset=3,
        time_column="date", temperature_column="temperature", bin_minutes=60)``

        Parameters
        ----------
        record : str or os.PathLike
            The record, relative to the current directory.
        latitude : float, optional
            Degrees north, −90…90; by default what the record's head states (INMET, LCD,
            GHCNh, …).
        longitude : float, optional
            Degrees east, −180…180; by default what the record's head states.
        **keys
            Any key of the station file; the station file reader checks them. ``name`` defaults
            to the name in the record's head, else the record's file name. A relative path among
            them (``daily``) is read as a station file beside the record reads it: from the
            record's directory.

        Raises
        ------
        StationError
            Naming the record and what is wrong (a latitude or longitude that neither the
            keywords nor the record's head give, among others).
        """
        if "observations" in keys:
            raise TypeError("from_record() takes the record as its first argument, not as "
                            "observations=")
        record = _path(record, "record")
        directory = os.path.dirname(os.path.abspath(record))
        head = _compiled.record_head(record, str(keys.get("station_id", "")))
        file = {"name": head["name"] or pathlib.Path(record).stem}
        file.update(keys)
        for key, given in (("latitude", latitude), ("longitude", longitude)):
            if given is not None:
                file[key] = given
            elif head[key] is not None:
                file[key] = head[key]
        daily = file.get("daily")
        if isinstance(daily, (str, os.PathLike)):
            file["daily"] = os.path.join(directory, os.fspath(daily))
        elif isinstance(daily, dict) and isinstance(daily.get("file"), (str, os.PathLike)):
            file["daily"] = dict(daily, file=os.path.join(directory, os.fspath(daily["file"])))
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
