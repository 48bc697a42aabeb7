"""A month's fit of a station (or of the built-in one): the heat-balance model by least squares or
the automatic fit, the extended model, or an empirical shape."""

from __future__ import annotations

from typing import Optional, Union

from . import _diurnal_temp as _compiled
from ._checks import _fit_method, _month, _real, _step
from ._constants import SHAPES
from ._results import ExtendedFit, FitResult, ShapeFit
from ._station import Station, _station_data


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
