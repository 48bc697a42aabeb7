"""Checks of the arguments that every public function shares: integers, months, numbers, steps,
threads, methods and paths, refused with ValueError or TypeError as the command line refuses
them."""

from __future__ import annotations

import math
import numbers
import operator
import os
from typing import Optional

import numpy as np

from . import _diurnal_temp as _compiled
from ._constants import MAX_THREADS, MODELS, SHAPES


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


# ---- Temperatures ------------------------------------------------------------------------------

#: An air temperature, °C, as the command line's readers of records take one.
LOWEST_AIR, HIGHEST_AIR = -100.0, 70.0
_KELVIN_OFFSET = 273.15

# Units of temperature as CF and the tools that write them spell them.
_KELVIN = {"k", "kelvin", "kelvins", "degk", "deg_k", "degree_k", "degrees_k", "°k"}
_CELSIUS = {"degc", "deg_c", "°c", "c", "celsius", "degree_c", "degrees_c", "degree_celsius",
            "degrees_celsius", "degreec", "degreesc", "℃"}


def _is_kelvin(units: str) -> bool:
    """Whether units name kelvin (True) or °C (False); ValueError for any other."""
    key = str(units).strip().lower().replace(" ", "_")
    if key in _KELVIN:
        return True
    if key in _CELSIUS:
        return False
    raise ValueError(f"temperature units {str(units).strip()!r}: K or °C (degC) are understood")


def _real_array(values, name: str) -> np.ndarray:
    """float64 with NaN where a value is masked (numpy.ma); complex numbers, booleans, texts and
    dates refused."""
    if np.ma.isMaskedArray(values):
        values = np.ma.filled(np.ma.asarray(values).astype(np.float64), np.nan)
    array = np.asarray(values)
    if array.dtype.kind == "O":
        try:
            array = array.astype(np.float64)
        except (TypeError, ValueError):
            raise TypeError(f"{name} must be real numbers") from None
    if array.dtype.kind not in "iuf":
        raise TypeError(f"{name} must be real numbers, not {array.dtype}")
    return array.astype(np.float64, copy=False)


def _first_not_air(celsius: np.ndarray) -> Optional[int]:
    """The flat index of the first value that is no air temperature (outside −100…70 °C, an
    infinity), NaN being a missing value; None when every value is one."""
    with np.errstate(invalid="ignore"):
        bad = ~(np.isnan(celsius) | ((celsius >= LOWEST_AIR) & (celsius <= HIGHEST_AIR)))
    if not bad.any():
        return None
    return int(np.flatnonzero(bad.ravel())[0])


def _looks_like_kelvin(value: float) -> bool:
    """Whether a value read as °C would be an air temperature in kelvin."""
    return LOWEST_AIR + _KELVIN_OFFSET <= value <= HIGHEST_AIR + _KELVIN_OFFSET


def _not_air_message(given: float, kelvin: bool, units_given: bool, hint: str) -> str:
    """What is wrong with a value that is no air temperature: the value as given, in °C, and
    where it looks like kelvin read as °C, the hint how to say so."""
    celsius = given - _KELVIN_OFFSET if kelvin else given
    text = (f"{given!r} K = {celsius:.6g} °C" if kelvin else
            f"{given!r} °C" if units_given else f"{given!r} (no units given: °C)")
    text += f" is outside the air's {LOWEST_AIR:g}…{HIGHEST_AIR:g} °C"
    if not kelvin and _looks_like_kelvin(given):
        text += f"; the values look like kelvin: {hint}"
    return text
