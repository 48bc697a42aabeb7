"""Types of the fit of a grid's cells."""

import numpy.typing as npt

from ._results import CellFits

def fit_many(observed: npt.ArrayLike, hours: npt.ArrayLike, *, latitude: npt.ArrayLike,
             longitude: npt.ArrayLike, month: npt.ArrayLike, utc_offset: npt.ArrayLike = ...,
             k_night: npt.ArrayLike = ..., method: str = ..., free_knight: bool = ..., step_minutes: float = ...,
             threads: int = ...) -> CellFits: ...
