"""network: every month of every station file fitted, as the command line's network command
writes its table."""

from __future__ import annotations

import os
from typing import Iterable, Optional

from . import _diurnal_temp as _compiled
from ._checks import _fit_method, _path, _step, _threads
from ._constants import PathLike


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
