"""Types of the model's days."""

import datetime
from typing import Optional, Tuple, Union

import numpy as np

from ._results import ModelDay
from ._station import Station

def run_days(station: Optional[Station], month: int, *, t_ground: float, t0: float,
             k_night: float, k_day: float, step_minutes: float = ...,
             days: int = ...) -> Tuple[np.ndarray, np.ndarray]: ...
def model_day(latitude: float, longitude: float,
              date: Union[datetime.date, str, np.datetime64], *, k_day: float, t_ground: float,
              k_night: float, step_minutes: float = ..., utc_offset: float = ...) -> ModelDay: ...
