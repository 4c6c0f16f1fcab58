"""New and Full Moons, eclipses, month starts and solar terms as NumPy arrays.

The numbers are lunation-table's, to the last bit: each function returns a
NumPy structured array whose fields are named as the columns of
``lunation-table --format csv``, numbers as numbers (the Julian Day in full,
where the CSV prints six decimals), texts as fixed-width unicode, and the UT
instant as ``instant`` (``datetime64[us]``). A phase that did not settle holds
NaN, NaT and "" where the CSV leaves its fields empty.

Dates are given as ``datetime.date`` or ``datetime.datetime`` (proleptic
Gregorian, as Python reads them; a naive datetime is a clock time of the
frame, an aware one an instant, converted to UT), ``numpy.datetime64`` (a
day for the unit D, else an instant in UT), ISO 8601 text read as
lunation-table reads ``--from``/``--to`` (YYYY-MM-DD, named in the
``calendar``; YYYY-MM-DDTHH:MM a clock time), or a whole year (``int``: from
its 1 January to its 31 December). A span runs from the start of its first
day (or from its instant) to the end of its last day (or to its instant).
Bad input raises ValueError (TypeError for a value of the wrong type) with
lunation-table's words.
"""

import datetime as _datetime

import numpy as _numpy

from . import _lunation

__all__ = ["phases", "lunation", "eclipses", "month_starts", "solar_terms"]

_EPOCH = _datetime.datetime(1970, 1, 1)
_EPOCH_UT = _EPOCH.replace(tzinfo=_datetime.timezone.utc)
_MICROSECOND = _datetime.timedelta(microseconds=1)


def _date_argument(value, name):
    """The (kind, value) pair by which the binding reads a date argument."""
    if isinstance(value, str):
        return ("text", value)
    if isinstance(value, bool):
        raise TypeError(f"{name}: not a date: {value!r}")
    if isinstance(value, (int, _numpy.integer)):
        return ("year", int(value))
    if isinstance(value, _datetime.datetime):
        if value.tzinfo is not None and value.utcoffset() is not None:
            return ("ut_us", (value - _EPOCH_UT) // _MICROSECOND)
        return ("local_us", (value - _EPOCH) // _MICROSECOND)
    if isinstance(value, _datetime.date):
        return ("days", (value - _EPOCH.date()).days)
    if isinstance(value, _numpy.datetime64):
        if _numpy.isnat(value):
            raise ValueError(f"{name}: not a date: NaT")
        unit, _ = _numpy.datetime_data(value.dtype)
        if unit in ("Y", "M", "W", "D"):
            return ("days", int(value.astype("datetime64[D]").astype(_numpy.int64)))
        return ("ut_us", int(value.astype("datetime64[us]").astype(_numpy.int64)))
    raise TypeError(f"{name}: not a date: {value!r} (expected a date, datetime, datetime64, ISO text or year)")


def _text_argument(value, name):
    if not isinstance(value, str):
        raise TypeError(f"{name} must be text, not {type(value).__name__}")
    return value


def phases(start, end, *, phase="both", calendar="auto", zone=None):
    """The New and Full Moons dated from start to end, as lunation-table lists them.

    start, end: the first and last day (see the module's help for the forms).
    phase: "new", "full" or "both" (New and Full Moons in order of instants).
    calendar: "auto" (Julian up to the reform of 1582, Gregorian after),
        "julian" or "gregorian": the calendar dates are read and named in.
    zone: an IANA time zone ("Europe/Paris") whose clock dates the rows and
        reads the dates given; None for UT.

    Returns a structured array with the fields goldstine, islamic,
    hijri_year, hijri_month, brown, dynamical (int), phase (str), julian_day
    (float64, UT), calendar, date, weekday, time, utc_offset (str),
    longitude (float64, the Moon's, degrees), eclipse (str) and instant
    (datetime64[us], UT): the rows of ``lunation-table --from START --to END
    --format csv``.
    """
    return _lunation.phases(_date_argument(start, "start"), _date_argument(end, "end"),
                            _text_argument(phase, "phase"), _text_argument(calendar, "calendar"),
                            None if zone is None else _text_argument(zone, "zone"), None)


def lunation(g):
    """One lunation by its Goldstine Lunation Number g (a whole number in 32 bits).

    Returns a dict of its numbers (goldstine, islamic, hijri_year,
    hijri_month, brown, dynamical) and "phases": its New and Full Moon as the
    array of phases() gives them, in UT and the auto calendar (as
    ``lunation-table --lunation G --format csv``).
    """
    if isinstance(g, bool) or not isinstance(g, (int, _numpy.integer)):
        raise TypeError(f"not a lunation number: {g!r}")
    if not -2**31 <= int(g) < 2**31:
        raise ValueError(f"not a lunation number: '{g}' (expected G or G1..G2, whole numbers from -2147483648 to 2147483647)")
    rows = _lunation.lunation_phases(int(g))
    first = rows[0]
    numbers = {key: int(first[key]) for key in ("goldstine", "islamic", "hijri_year", "hijri_month", "brown", "dynamical")}
    numbers["phases"] = rows
    return numbers


def eclipses(start, end, kinds=None):
    """The New and Full Moons from start to end at which an eclipse is possible or found.

    kinds: None for every kind, or some of "total", "annular", "partial",
    "penumbral" and "possible", as a list or as text "total,annular" (as
    ``--eclipses=LIST``). Returns the array of phases() in UT.
    """
    if kinds is None:
        listed = "total,annular,partial,penumbral,possible"
    elif isinstance(kinds, str):
        listed = kinds
    else:
        listed = ",".join(_text_argument(k, "kinds") for k in kinds)
    return _lunation.phases(_date_argument(start, "start"), _date_argument(end, "end"), "both", "auto", None, listed)


def month_starts(rule, start, end, *, at=None, criterion="yallop"):
    """The months of a calendar's rule whose day 1 lies from start to end.

    rule: "umm-al-qura" (days at Mecca, UT+03:00), "visibility" (the first
        evening the crescent is predicted seen at the place at=),
        "babylon" (Babylon, UT+03:00, Julian calendar), "chinese",
        "korean", "vietnamese" (the lunisolar months, Gregorian days, 1645
        on) or "hebrew" (the fixed Hebrew calendar, days in the auto
        calendar).
    at: (latitude, longitude[, height in metres]) in degrees, north and east
        positive: for "visibility" only.
    criterion: "yallop" or "odeh", for "visibility".

    Returns a structured array whose fields are named as the columns of
    ``lunation-table --month-start RULE --format csv`` (those of them that
    hold numbers, dates and flags):
    umm-al-qura, visibility, babylon: goldstine, hijri_year, hijri_month
        (int), new_moon (float64, Julian Day UT), evening, month_start,
        other_start (str, dates in the rule's frame), uncertain (bool),
        calendar and weekday (str);
    chinese, korean, vietnamese: goldstine, new_moon, year, month, leap,
        month_start, weekday, days, uncertain, other_start;
    hebrew: goldstine, year (AM), month_name, month_start, calendar,
        weekday, days, molad_julian_day, new_moon.
    """
    place = None if at is None else [float(x) for x in at]
    return _lunation.month_starts(_text_argument(rule, "rule"), _date_argument(start, "start"),
                                  _date_argument(end, "end"), place, _text_argument(criterion, "criterion"))


def solar_terms(start, end, *, zone=None):
    """The 24 solar terms dated from start to end (years 1066 to 3843).

    Returns a structured array with the fields longitude (int, degrees),
    name (str), major (bool), julian_day (float64, UT), calendar, date,
    weekday, time, utc_offset, chinese (str) and instant (datetime64[us]), as
    ``lunation-table --solar-terms --format csv``.
    """
    return _lunation.solar_terms(_date_argument(start, "start"), _date_argument(end, "end"),
                                 None if zone is None else _text_argument(zone, "zone"))
