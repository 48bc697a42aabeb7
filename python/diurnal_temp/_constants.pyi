"""Types of the package's constants and error classes."""

import os
from typing import Dict, Tuple, Union

PathLike = Union[str, os.PathLike]
STATUS: Dict[str, int]
STATUS_MEANINGS: Dict[str, str]
SHAPES: Tuple[str, ...]
MODELS: Tuple[str, ...]
MAX_THREADS: int
MAX_RUN_POINTS: int

class ModelError(ValueError): ...
class StationError(ModelError): ...
