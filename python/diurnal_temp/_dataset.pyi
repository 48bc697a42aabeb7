"""Types of the fit of gridded xarray data."""

from typing import Any, Optional, Union

def fit_dataset(da: Any, *, hour_dim: Optional[str] = ..., lat: Optional[str] = ...,
                lon: Optional[str] = ..., month: Union[str, int, None] = ...,
                clock: Union[str, float, Any] = ..., method: str = ...,
                free_knight: bool = ..., step_minutes: float = ..., k_night: Any = ...,
                min_count: int = ..., threads: int = ...) -> Any: ...
