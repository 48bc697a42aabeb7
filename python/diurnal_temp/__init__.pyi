import datetime
import os
import pathlib
from typing import (Any, Dict, Iterable, Iterator, List, Literal, Optional, Sequence, Tuple, Union,
                    overload)

import numpy as np
import numpy.typing as npt

__version__: str

PathLike = Union[str, os.PathLike]
ArrayLike = npt.ArrayLike

STATUS: Dict[str, int]
STATUS_MEANINGS: Dict[str, str]
SHAPES: Tuple[str, ...]
MODELS: Tuple[str, ...]
MAX_THREADS: int
MAX_RUN_POINTS: int

class ModelError(ValueError): ...
class StationError(ModelError): ...

class Station:
    @classmethod
    def load(cls, path: PathLike) -> Station: ...
    @classmethod
    def from_record(cls, record: PathLike, *, latitude: float, longitude: float,
                    **keys: Any) -> Station: ...
    @property
    def path(self) -> Optional[pathlib.Path]: ...
    @property
    def record(self) -> Optional[pathlib.Path]: ...
    @property
    def name(self) -> str: ...
    @property
    def latitude(self) -> float: ...
    @property
    def longitude(self) -> float: ...
    @property
    def utc_offset(self) -> float: ...
    @property
    def k_night(self) -> float: ...
    @property
    def skipped(self) -> int: ...
    @property
    def months(self) -> List[int]: ...
    @property
    def warnings(self) -> Tuple[str, ...]: ...
    def start_values(self, month: int) -> Optional[Dict[str, float]]: ...
    def bins(self, month: int) -> np.ndarray: ...
    def observed(self, month: int) -> np.ndarray: ...
    def counts(self, month: int) -> np.ndarray: ...
    def sun_heights(self, month: int, hours: Optional[Sequence[float]] = ...) -> np.ndarray: ...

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

@overload
def fit(station: Optional[Station], month: int, *, method: Literal["least-squares", "auto"] = ...,
        model: Literal["heat-balance"] = ..., free_knight: bool = ...,
        step_minutes: float = ..., k_night: Optional[float] = ...) -> FitResult: ...
@overload
def fit(station: Optional[Station], month: int, *, method: Literal["least-squares"] = ...,
        model: Literal["extended"], free_knight: Literal[False] = ...,
        step_minutes: float = ..., k_night: None = ...) -> ExtendedFit: ...
@overload
def fit(station: Optional[Station], month: int, *,
        method: Literal["parton-logan", "linvill", "wave", "cesaraccio", "harmonic",
                        "harmonic2"],
        model: Literal["heat-balance"] = ..., free_knight: Literal[False] = ...,
        step_minutes: float = ..., k_night: None = ...) -> ShapeFit: ...
@overload
def fit(station: Optional[Station], month: int, *, method: str = ..., model: str = ...,
        free_knight: bool = ..., step_minutes: float = ...,
        k_night: Optional[float] = ...) -> Union[FitResult, ExtendedFit, ShapeFit]: ...
def run_days(station: Optional[Station], month: int, *, t_ground: float, t0: float,
             k_night: float, k_day: float, step_minutes: float = ...,
             days: int = ...) -> Tuple[np.ndarray, np.ndarray]: ...
def model_day(latitude: float, longitude: float,
              date: Union[datetime.date, str, np.datetime64], *, k_day: float, t_ground: float,
              k_night: float, step_minutes: float = ..., utc_offset: float = ...) -> ModelDay: ...
def fit_many(observed: ArrayLike, hours: ArrayLike, *, latitude: ArrayLike, longitude: ArrayLike,
             month: ArrayLike, utc_offset: ArrayLike = ..., k_night: ArrayLike = ...,
             method: str = ..., free_knight: bool = ..., step_minutes: float = ...,
             threads: int = ...) -> CellFits: ...
def network(paths: Iterable[PathLike], *, method: str = ..., model: str = ...,
            free_knight: bool = ..., step_minutes: Optional[float] = ...,
            jobs: int = ...) -> Any: ...
def hourly_from_daily(station: Union[Station, PathLike], dates: Any, tmin: ArrayLike,
                      tmax: ArrayLike, *, method: str = ...) -> Any: ...
def fit_dataset(da: Any, *, hour_dim: Optional[str] = ..., lat: Optional[str] = ...,
                lon: Optional[str] = ..., month: Union[str, int, None] = ...,
                clock: Union[str, float, Any] = ..., method: str = ...,
                free_knight: bool = ..., step_minutes: float = ..., k_night: Any = ...,
                min_count: int = ..., threads: int = ...) -> Any: ...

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
