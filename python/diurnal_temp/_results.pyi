"""Types of the results of the package's functions."""

import datetime
from typing import Dict, Iterator, List, Optional, Tuple

import numpy as np

class FitResult:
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
    day_hours: np.ndarray
    day_T: np.ndarray

class ExtendedFit:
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

class ShapeFit:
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
    def parameters(self) -> Dict[str, float]: ...

class CellFits:
    kDay: np.ndarray
    TGround: np.ndarray
    kNight: np.ndarray
    T0: np.ndarray
    Rms: np.ndarray
    MaxDev: np.ndarray
    status: np.ndarray
    bins: np.ndarray
    def __getitem__(self, key: str) -> np.ndarray: ...
    def keys(self) -> Tuple[str, ...]: ...
    def items(self) -> List[Tuple[str, np.ndarray]]: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...

class ModelDay:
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
    hours: np.ndarray
    T: np.ndarray
    hourly_T: np.ndarray
    sun_height: np.ndarray
