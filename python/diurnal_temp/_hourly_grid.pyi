"""Types of hours rebuilt for whole grids from daily extremes."""

from typing import Any, Optional, Tuple, Union

DAILY_METHODS: Tuple[str, ...]
CALENDARS: Tuple[str, ...]

def hourly_dataset(tmin: Any, tmax: Any, *, coefficients: Any = ..., method: str = ...,
                   lat: Optional[str] = ..., lon: Optional[str] = ...,
                   clock: Union[str, float] = ..., time: Optional[str] = ...,
                   threads: int = ...) -> Any: ...
def hours_in_range(tmin: Any, tmax: Any, low: Optional[float] = ..., high: Optional[float] = ...,
                   *, coefficients: Any = ..., method: str = ..., lat: Optional[str] = ...,
                   lon: Optional[str] = ..., clock: Union[str, float] = ...,
                   time: Optional[str] = ..., threads: int = ...) -> Any: ...
def degree_hours(tmin: Any, tmax: Any, base: float, above: bool = ..., *,
                 coefficients: Any = ..., method: str = ..., lat: Optional[str] = ...,
                 lon: Optional[str] = ..., clock: Union[str, float] = ...,
                 time: Optional[str] = ..., threads: int = ...) -> Any: ...
def fit_hourly_coefficients(da: Any, *, hour_dim: Optional[str] = ..., lat: Optional[str] = ...,
                            lon: Optional[str] = ..., month: Optional[str] = ...,
                            clock: Union[str, float] = ..., min_count: int = ...,
                            threads: int = ...) -> Any: ...
