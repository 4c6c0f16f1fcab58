import datetime
from typing import Iterable, Optional, Sequence, TypedDict, Union

import numpy
import numpy.typing

DateLike = Union[str, int, datetime.date, datetime.datetime, numpy.datetime64]
DayLike = Union[str, datetime.date, datetime.datetime, numpy.datetime64]

class Lunation(TypedDict):
    goldstine: int
    islamic: int
    hijri_year: int
    hijri_month: int
    brown: int
    dynamical: int
    phases: numpy.typing.NDArray[numpy.void]

def phases(start: DateLike, end: DateLike, *, phase: str = "both", calendar: str = "auto",
           zone: Optional[str] = None) -> numpy.typing.NDArray[numpy.void]: ...
def lunation(g: int) -> Lunation: ...
def eclipses(start: DateLike, end: DateLike,
             kinds: Union[None, str, Iterable[str]] = None) -> numpy.typing.NDArray[numpy.void]: ...
def month_starts(rule: str, start: DateLike, end: DateLike, *, at: Optional[Sequence[float]] = None,
                 criterion: str = "yallop") -> numpy.typing.NDArray[numpy.void]: ...
def babylonian_year(year: str) -> numpy.typing.NDArray[numpy.void]: ...
def day(date: DayLike, *, at: Optional[Sequence[float]] = None, criterion: str = "yallop",
        zone: Optional[str] = None, calendar: str = "auto") -> numpy.typing.NDArray[numpy.void]: ...
def solar_terms(start: DateLike, end: DateLike, *,
                zone: Optional[str] = None) -> numpy.typing.NDArray[numpy.void]: ...
