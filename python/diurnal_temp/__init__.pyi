"""Types of the package diurnal_temp: its public names, re-exported from the modules that define
them (each with a stub of its own)."""

from ._constants import MAX_RUN_POINTS as MAX_RUN_POINTS
from ._constants import MAX_THREADS as MAX_THREADS
from ._constants import MODELS as MODELS
from ._constants import SHAPES as SHAPES
from ._constants import STATUS as STATUS
from ._constants import STATUS_MEANINGS as STATUS_MEANINGS
from ._constants import ModelError as ModelError
from ._constants import PathLike as PathLike
from ._constants import StationError as StationError
from ._daily import hourly_from_daily as hourly_from_daily
from ._dataset import fit_dataset as fit_dataset
from ._days import model_day as model_day
from ._days import run_days as run_days
from ._fits import fit as fit
from ._grid import fit_many as fit_many
from ._hourly_grid import CALENDARS as CALENDARS
from ._hourly_grid import DAILY_METHODS as DAILY_METHODS
from ._hourly_grid import degree_hours as degree_hours
from ._hourly_grid import fit_hourly_coefficients as fit_hourly_coefficients
from ._hourly_grid import hourly_dataset as hourly_dataset
from ._hourly_grid import hours_in_range as hours_in_range
from ._network import network as network
from ._results import CellFits as CellFits
from ._results import ExtendedFit as ExtendedFit
from ._results import FitResult as FitResult
from ._results import ModelDay as ModelDay
from ._results import ShapeFit as ShapeFit
from ._station import Station as Station

__version__: str

__all__ = [
    "Station", "FitResult", "ExtendedFit", "ShapeFit", "CellFits", "ModelDay", "fit", "fit_many",
    "run_days", "model_day", "network", "hourly_from_daily", "fit_dataset", "hourly_dataset",
    "hours_in_range", "degree_hours", "fit_hourly_coefficients", "SHAPES", "MODELS",
    "DAILY_METHODS", "CALENDARS", "STATUS", "STATUS_MEANINGS", "MAX_THREADS", "MAX_RUN_POINTS",
    "ModelError", "StationError", "__version__",
]
