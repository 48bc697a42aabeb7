"""Checks of the arguments that every public function shares: integers, months, numbers, steps,
threads, methods and paths, refused with ValueError or TypeError as the command line refuses
them."""

from __future__ import annotations

import math
import numbers
import operator
import os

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
