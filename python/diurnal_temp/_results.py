"""The results of the package's functions: frozen dataclasses whose arrays are read-only."""

from __future__ import annotations

import dataclasses
import datetime
from typing import Optional, Tuple

import numpy as np


def _frozen_array(values, dtype=np.float64) -> np.ndarray:
    array = np.array(values, dtype=dtype)
    array.flags.writeable = False
    return array


class _Result:
    """Equality that compares arrays element by element (NaN equal to NaN), for frozen results
    holding numpy arrays."""

    def __eq__(self, other):
        if type(other) is not type(self):
            return NotImplemented
        for field in dataclasses.fields(self):
            mine, theirs = getattr(self, field.name), getattr(other, field.name)
            if isinstance(mine, np.ndarray) or isinstance(theirs, np.ndarray):
                if not np.array_equal(mine, theirs, equal_nan=np.asarray(mine).dtype.kind == "f"):
                    return False
            elif not (mine == theirs or _both_nan(mine, theirs)):
                return False
        return True

    __hash__ = None


def _both_nan(a, b) -> bool:
    return isinstance(a, float) and isinstance(b, float) and a != a and b != b


@dataclasses.dataclass(frozen=True, eq=False)
class FitResult(_Result):
    """A month's fit, with the keys the command line prints.

    Attributes
    ----------
    month : int
        1..12.
    method : str
        ``"least-squares"`` or ``"auto"``.
    kDay : float
        °C/day, the coefficient of the solar term.
    TGround : float
        °C, the temperature the air relaxes to while the sun is down.
    kNight : float
        1/day, the rate of that relaxation.
    T0 : float
        °C, the start temperature of the day (the periodic one for least squares, the field's
        for the automatic fit).
    Rms, MaxDev : float
        °C, root mean square and largest deviation of the model from the observed means over
        the sample hours.
    kNight_at_edge : bool
        A free kNight ended at the edge of the stable range: not a minimum.
    ill_conditioned : bool
        The numbers are no answer (the command line's ``"ill_conditioned": true``): see
        ``status`` and ``reason``.
    status : str
        ``"determined"``, or why the numbers are no answer: ``"flat_response"``,
        ``"non_positive_kday"`` or ``"ground_out_of_range"``.
    reason : str or None
        ``status`` as a sentence, None when determined.
    condition_number : float
        κ, the factor by which the observations' noise reaches TGround (over 200: flagged).
    warnings : tuple of str
        The command line's warnings for the month (a user's station: a kDay ≤ 0 that a record
        on the wrong clock makes).
    t : float or None
        ``auto``: model time in days after the drawn day.
    days : int or None
        ``auto``: days simulated, the drawn one included.
    hours : numpy.ndarray
        The sample hours after the day's start.
    model, observed : numpy.ndarray
        °C, the model's periodic course and the observed means at the sample hours.
    day_hours : numpy.ndarray
        Hours after the day's start of each point of the day the window draws after the fit
        (empty when kNight is at the edge or the fields cannot take the values).
    day_T : numpy.ndarray
        °C, the drawn day's temperature at ``day_hours``.
    """

    month: int
    method: str
    kDay: float
    TGround: float
    kNight: float
    T0: float
    Rms: float
    MaxDev: float
    kNight_at_edge: bool
    ill_conditioned: bool
    status: str
    reason: Optional[str]
    condition_number: float
    warnings: Tuple[str, ...]
    t: Optional[float]
    days: Optional[int]
    hours: np.ndarray
    model: np.ndarray
    observed: np.ndarray
    day_hours: np.ndarray = dataclasses.field(repr=False)
    day_T: np.ndarray = dataclasses.field(repr=False)

    @classmethod
    def _from_compiled(cls, month: int, method: str, values: dict) -> "FitResult":
        arrays = {key: _frozen_array(values[key])
                  for key in ("hours", "model", "observed", "day_hours", "day_T")}
        scalars = {key: values[key] for key in ("kDay", "TGround", "kNight", "T0", "Rms",
                                                "MaxDev", "kNight_at_edge", "ill_conditioned",
                                                "status", "reason", "condition_number", "t",
                                                "days")}
        return cls(month=month, method=method, warnings=tuple(values["warnings"]), **scalars,
                   **arrays)


def _samples(values: dict) -> dict:
    return {key: _frozen_array(values[key]) for key in ("hours", "model", "observed")}


@dataclasses.dataclass(frozen=True, eq=False)
class ExtendedFit(_Result):
    """A month's fit of the extended model, with the keys that ``diurnal-temp-cli fit --model
    extended`` prints (its ``"model": "extended"`` is this type).

    The extended model is dT/dt + kNight·(T − TGround) = kDay·sin Fi(t) / √(1 + kMix·S(t)), S the
    day's sunshine so far (days × sin Fi): the layer the sun heats deepens through the day.

    Attributes
    ----------
    month : int
        1..12.
    method : str
        ``"least-squares"``, as the command line prints it.
    kDay : float
        °C/day, the sun's warming of the morning's shallow layer per unit of sin Fi.
    TGround : float
        °C, the temperature the air relaxes toward.
    kNight : float
        1/day, the rate of that relaxation (the night's cooling), fitted.
    kMix : float
        1/day, the deepening of the layer the day's convection mixes; 0 is the heat-balance
        model.
    T0 : float
        °C, the periodic temperature at the start of the day.
    Rms, MaxDev : float
        °C, root mean square and largest deviation from the observed means over the sample
        hours.
    rate_at_edge : bool
        kNight or kMix ended at an end of its search range (0.01…10000 1/day): the Rms still
        falls beyond it (the command line's ``"rate_at_edge": true``).
    ill_conditioned : bool
        The numbers are no answer (the command line's ``"ill_conditioned": true``).
    status : str
        ``"determined"``, or why the numbers are no answer: ``"flat_response"``,
        ``"non_positive_kday"`` or ``"ground_out_of_range"``.
    reason : str or None
        ``status`` as a sentence, None when determined.
    condition_number : float
        κ of the fitted kNight and kMix.
    warnings : tuple of str
        The command line's warnings for the month (a user's station).
    hours : numpy.ndarray
        The sample hours after the day's start.
    model, observed : numpy.ndarray
        °C, the fitted course and the observed means at the sample hours.
    """

    month: int
    method: str
    kDay: float
    TGround: float
    kNight: float
    kMix: float
    T0: float
    Rms: float
    MaxDev: float
    rate_at_edge: bool
    ill_conditioned: bool
    status: str
    reason: Optional[str]
    condition_number: float
    warnings: Tuple[str, ...]
    hours: np.ndarray
    model: np.ndarray
    observed: np.ndarray

    @classmethod
    def _from_compiled(cls, month: int, values: dict) -> "ExtendedFit":
        scalars = {key: values[key] for key in ("kDay", "TGround", "kNight", "kMix", "T0", "Rms",
                                                "MaxDev", "rate_at_edge", "ill_conditioned",
                                                "status", "reason", "condition_number")}
        return cls(month=month, method="least-squares", warnings=tuple(values["warnings"]),
                   **scalars, **_samples(values))


#: The parameters of the empirical shapes, in the order the command line prints them.
SHAPE_PARAMETERS = ("Tmin", "Tmax", "TminNext", "Tmean", "A1", "peak1", "A2", "peak2")


@dataclasses.dataclass(frozen=True, eq=False, repr=False)
class ShapeFit(_Result):
    """A month's fit of an empirical shape, with the keys that ``diurnal-temp-cli fit --method
    NAME`` prints; a parameter that the shape does not have is None (and left out of the repr).

    Attributes
    ----------
    month : int
        1..12.
    method : str
        The shape: ``"parton-logan"``, ``"linvill"``, ``"wave"``, ``"cesaraccio"``,
        ``"harmonic"`` or ``"harmonic2"``.
    Tmin, Tmax : float or None
        °C, the day's lowest and highest temperature (the four daily shapes).
    TminNext : float or None
        °C, the minimum the night falls toward (the four daily shapes).
    Tmean, A1, A2 : float or None
        °C, the mean of the day and the amplitudes of its first and second harmonic (A2:
        ``"harmonic2"`` only).
    peak1, peak2 : float or None
        Hours after the day's start at which each harmonic peaks.
    sunrise, sunset : float or None
        Clock hours of the month's sun (the four daily shapes).
    Rms, MaxDev : float
        °C, root mean square and largest deviation from the observed means over the sample
        hours.
    status : str
        ``"determined"``: a shape whose parameters the hours do not determine raises
        ModelError.
    warnings : tuple of str
        Always empty: the command line prints no warnings for a shape.
    hours : numpy.ndarray
        The sample hours after the day's start.
    model, observed : numpy.ndarray
        °C, the fitted shape and the observed means at the sample hours.
    """

    month: int
    method: str
    Tmin: Optional[float]
    Tmax: Optional[float]
    TminNext: Optional[float]
    Tmean: Optional[float]
    A1: Optional[float]
    peak1: Optional[float]
    A2: Optional[float]
    peak2: Optional[float]
    sunrise: Optional[float]
    sunset: Optional[float]
    Rms: float
    MaxDev: float
    status: str
    warnings: Tuple[str, ...]
    hours: np.ndarray
    model: np.ndarray
    observed: np.ndarray

    @property
    def parameters(self) -> dict:
        """The shape's fitted parameters by name, in the command line's order."""
        return {key: getattr(self, key) for key in SHAPE_PARAMETERS
                if getattr(self, key) is not None}

    def __repr__(self) -> str:
        shown = []
        for field in dataclasses.fields(self):
            value = getattr(self, field.name)
            if value is not None:
                shown.append(f"{field.name}={value!r}")
        return f"ShapeFit({', '.join(shown)})"

    @classmethod
    def _from_compiled(cls, month: int, method: str, values: dict) -> "ShapeFit":
        parameters = dict.fromkeys(SHAPE_PARAMETERS)
        for key, value in values["parameters"]:
            parameters[key] = value
        return cls(month=month, method=method, **parameters, sunrise=values["sunrise"],
                   sunset=values["sunset"], Rms=values["Rms"], MaxDev=values["MaxDev"],
                   status="determined", warnings=(), **_samples(values))


CELL_RESULTS = ("kDay", "TGround", "kNight", "T0", "Rms", "MaxDev", "status", "bins")


@dataclasses.dataclass(frozen=True, eq=False)
class CellFits(_Result):
    """The fits of a grid's cells: arrays of the cells' shape (``observed.shape[:-1]``).

    Reads as a mapping too: ``cells["kDay"]``, ``cells.keys()``.

    Attributes
    ----------
    kDay, TGround, kNight, T0, Rms, MaxDev : numpy.ndarray
        float64, in the units of :class:`FitResult`; NaN where a cell was not fitted.
    status : numpy.ndarray
        int8, what became of each cell (:data:`diurnal_temp.STATUS`).
    bins : numpy.ndarray
        int16, the bins with a value that each cell was fitted to.
    """

    kDay: np.ndarray
    TGround: np.ndarray
    kNight: np.ndarray
    T0: np.ndarray
    Rms: np.ndarray
    MaxDev: np.ndarray
    status: np.ndarray
    bins: np.ndarray

    def __getitem__(self, key: str) -> np.ndarray:
        if key not in CELL_RESULTS:
            raise KeyError(key)
        return getattr(self, key)

    def keys(self):
        return CELL_RESULTS

    def items(self):
        return [(key, getattr(self, key)) for key in CELL_RESULTS]

    def __iter__(self):
        return iter(CELL_RESULTS)

    def __len__(self) -> int:
        return len(CELL_RESULTS)


@dataclasses.dataclass(frozen=True, eq=False)
class ModelDay(_Result):
    """The model's periodic day at a place and date.

    Attributes
    ----------
    latitude, longitude : float
        Degrees north and east.
    date : datetime.date
    utc_offset : float
        Hours, the clock of the hours is UTC + utc_offset.
    kDay, TGround, kNight : float
        °C/day, °C and 1/day, as given.
    step_minutes : float
    T0 : float
        °C, the periodic temperature at 00:00 of the clock.
    Tmax, Tmin : float
        °C, the day's extremes over its steps.
    hours : numpy.ndarray
        Clock hours of the day's points: its start and every step.
    T : numpy.ndarray
        °C at ``hours``.
    hourly_T : numpy.ndarray
        °C at each full hour 0..23, as the model samples it.
    sun_height : numpy.ndarray
        Degrees, the true height of the sun's centre at each full hour 0..23.
    """

    latitude: float
    longitude: float
    date: datetime.date
    utc_offset: float
    kDay: float
    TGround: float
    kNight: float
    step_minutes: float
    T0: float
    Tmax: float
    Tmin: float
    hours: np.ndarray = dataclasses.field(repr=False)
    T: np.ndarray = dataclasses.field(repr=False)
    hourly_T: np.ndarray
    sun_height: np.ndarray


for _cls in (FitResult, ExtendedFit, ShapeFit, CellFits, ModelDay):
    _cls.__module__ = "diurnal_temp"
