"""The package's constants and error classes: the names the compiled module gives them and the
limits the Python layer keeps."""

from __future__ import annotations

import os
from typing import Union

from . import _diurnal_temp as _compiled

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
#: The most points :func:`run_days` and :func:`model_day` return (16 bytes a point and more).
MAX_RUN_POINTS = 20_000_000

PathLike = Union[str, os.PathLike]
