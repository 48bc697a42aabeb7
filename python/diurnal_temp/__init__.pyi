import datetime
import os
import pathlib
from typing import Any, Dict, Iterable, Iterator, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

PathLike = Union[str, os.PathLike]
ArrayLike = npt.ArrayLike

STATUS: Dict[str, int]
STATUS_MEANINGS: Dict[str, str]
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

def fit(station: Optional[Station], month: int, *, method: str = ..., free_knight: bool = ...,
        step_minutes: float = ..., k_night: Optional[float] = ...) -> FitResult: ...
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
def network(paths: Iterable[PathLike], *, method: str = ..., free_knight: bool = ...,
            step_minutes: Optional[float] = ..., jobs: int = ...) -> Any: ...
def hourly_from_daily(station: Union[Station, PathLike], dates: Any, tmin: ArrayLike,
                      tmax: ArrayLike, *, method: str = ...) -> Any: ...
def fit_dataset(da: Any, *, hour_dim: Optional[str] = ..., lat: Optional[str] = ...,
                lon: Optional[str] = ..., month: Union[str, int, None] = ...,
                clock: Union[str, float, Any] = ..., method: str = ...,
                free_knight: bool = ..., step_minutes: float = ..., k_night: Any = ...,
                min_count: int = ..., threads: int = ...) -> Any: ...
