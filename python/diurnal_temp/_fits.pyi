"""Types of a month's fit."""

from typing import Literal, Optional, Union, overload

from ._results import ExtendedFit, FitResult, ShapeFit
from ._station import Station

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
