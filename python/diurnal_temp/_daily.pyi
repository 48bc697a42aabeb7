"""Types of hours rebuilt from daily extremes."""

from typing import Any, Optional, Union

import numpy.typing as npt

from ._constants import PathLike
from ._station import Station

def hourly_from_daily(station: Union[Station, PathLike], dates: Any, tmin: npt.ArrayLike,
                      tmax: npt.ArrayLike, *, method: str = ...,
                      units: Optional[str] = ...) -> Any: ...
