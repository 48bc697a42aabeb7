"""Types of the fit of a network of station files."""

from typing import Any, Iterable, Optional

from ._constants import PathLike

def network(paths: Iterable[PathLike], *, method: str = ..., model: str = ...,
            free_knight: bool = ..., step_minutes: Optional[float] = ...,
            jobs: int = ...) -> Any: ...
