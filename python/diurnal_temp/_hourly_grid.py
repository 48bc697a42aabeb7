"""hourly_dataset, hours_in_range, degree_hours: a grid's daily Tmin and Tmax (a climate model's
tasmin/tasmax, a gridded archive) rebuilt hour by hour, each cell as a station at its place
rebuilds its days, lazily on Dask arrays; and fit_hourly_coefficients, the model's month
coefficients of each cell from an hourly gridded record."""

from __future__ import annotations

import datetime
import itertools
from functools import partial
from typing import Optional, Union

import numpy as np

from . import _diurnal_temp as _compiled
from ._checks import _CELSIUS, _KELVIN
from ._dataset import _LATITUDE_NAMES, _LONGITUDE_NAMES, _find, _in_celsius, _unpacked
from ._version import __version__

#: The ways :func:`hourly_dataset` rebuilds a day: the model, or an empirical shape.
DAILY_METHODS = ("model", "parton-logan", "linvill", "wave", "cesaraccio")

#: The calendars whose dates :func:`hourly_dataset` places the sun on; others are refused.
CALENDARS = ("standard", "gregorian", "proleptic_gregorian", "noleap", "365_day", "all_leap",
             "366_day")

# The coefficients of a month, in the order the compiled rebuild takes them.
COEFFICIENTS = ("kNight", "kMix", "floorShare", "spanShare")
_COEFFICIENT_ATTRS = {
    "kNight": ("day-1", "rate of relaxation of the air temperature toward the ground's"),
    "kMix": ("day-1", "rate of deepening of the layer the sun's heat is mixed into"),
    "floorShare": ("1", "share of the day's range below the lowest hour of the smooth course"),
    "spanShare": ("1", "share of the day's range spanned by the smooth course"),
}
_DEFAULTS = "defaults by latitude and season"
_LAT_UNITS = {"degrees_north", "degree_north", "degree_N", "degrees_N"}
_LON_UNITS = {"degrees_east", "degree_east", "degree_E", "degrees_E"}


# ---- Time ------------------------------------------------------------------------------------

def _time_name(da, given: Optional[str]) -> str:
    if given is not None:
        if given not in da.dims:
            raise ValueError(f"{given!r} is not a dimension of the data")
        return given
    for dim in da.dims:
        if dim not in da.coords:
            continue
        values = da[dim].values
        if np.issubdtype(values.dtype, np.datetime64):
            return dim
        if values.dtype == object and values.size and hasattr(values.flat[0], "calendar"):
            return dim
    raise ValueError("no time dimension of dates (datetime64 or cftime) found: name it with "
                     "time=")


def _calendar(times) -> str:
    if np.issubdtype(times.dtype, np.datetime64):
        return "proleptic_gregorian"
    return str(times.flat[0].calendar)


def _gregorian_day(year: int, month: int, day: int) -> int:
    """Days since 1970-01-01 of a date of the (proleptic) Gregorian calendar."""
    return (datetime.date(year, month, day) - datetime.date(1970, 1, 1)).days


def _leap(year: int) -> bool:
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def _days(times):
    """(year, month, day) of each time, the calendar's name, and whether they are consecutive
    days of the calendar."""
    calendar = _calendar(times)
    if calendar not in CALENDARS:
        hint = (' (map it onto a calendar of 365 days first, e.g. with xarray\'s '
                'convert_calendar("noleap", align_on="year"))' if calendar == "360_day" else "")
        raise ValueError(f"the calendar {calendar!r} places no sun on its days{hint}: "
                         f"{', '.join(CALENDARS)} are understood")
    if np.issubdtype(times.dtype, np.datetime64):
        days = times.astype("datetime64[D]")
        ymd = np.array([(d.year, d.month, d.day) for d in days.astype(datetime.date)],
                       dtype=np.int64).reshape(-1, 3)
        steps = np.diff(days.astype(np.int64))
        consecutive = bool(np.all(steps == 1))
    else:
        ymd = np.array([(t.year, t.month, t.day) for t in times.flat],
                       dtype=np.int64).reshape(-1, 3)
        consecutive = all((b - a) == datetime.timedelta(days=1) for a, b in
                          zip(times.flat, itertools.islice(times.flat, 1, None)))
        if not consecutive:
            # Daily values stamped at different hours of their days are still consecutive days.
            consecutive = all(
                (type(a)(b.year, b.month, b.day, calendar=calendar) -
                 type(a)(a.year, a.month, a.day, calendar=calendar)) == datetime.timedelta(days=1)
                for a, b in zip(times.flat, itertools.islice(times.flat, 1, None)))
    return ymd, calendar, consecutive


def _sun_dates(ymd) -> np.ndarray:
    """The Gregorian date (days since 1970) whose sun each day takes: for each month and day the
    first date of the run with that month and day, so that any piece of the run gets the same
    sun for a day; 29 February of a year that has none in the Gregorian calendar (all_leap) the
    29 February of the leap year before."""
    first = {}
    out = np.empty(len(ymd), dtype=np.int64)
    for i, (year, month, day) in enumerate(ymd):
        key = (int(month), int(day))
        if key not in first:
            if key == (2, 29):
                while not _leap(int(year)):
                    year -= 1
            first[key] = _gregorian_day(int(year), int(month), int(day))
        out[i] = first[key]
    return out


def _hourly_times(times, calendar: str, hours_ahead: float):
    """The hourly time coordinate: the full hours 0…23 of each day, on the clock of the hours."""
    if np.issubdtype(times.dtype, np.datetime64):
        days = times.astype("datetime64[D]").astype("datetime64[ns]")
        return (days[:, None] + np.arange(24).astype("timedelta64[h]")).ravel()
    import cftime
    # The days are consecutive days of the calendar: hours counted from the first midnight.
    first = times.flat[0]
    return cftime.num2date(np.arange(times.size * 24),
                           f"hours since {first.year:04d}-{first.month:02d}-{first.day:02d}",
                           calendar=calendar, only_use_cftime_datetimes=True)


# ---- Places and coefficients -----------------------------------------------------------------

def _clock_hours(clock) -> float:
    if isinstance(clock, str):
        if clock.upper() == "UTC":
            return 0.0
        raise ValueError(f'clock must be "UTC" or hours ahead of UTC, not {clock!r}')
    if isinstance(clock, (bool, np.bool_)):
        raise TypeError("clock must be hours ahead of UTC, not a bool")
    hours = float(clock)
    if not -14 <= hours <= 14:
        raise ValueError(f"clock must be -14..14 hours ahead of UTC, not {hours}")
    return hours


def _clock_text(hours: float) -> str:
    return "UTC" if hours == 0 else f"UTC{hours:+g}"


def _over(variable, dims, sizes) -> np.ndarray:
    """A variable's float64 values broadcast over `dims` (of `sizes`): its own dimensions must be
    among them."""
    extra = [d for d in variable.dims if d not in dims]
    if extra:
        raise ValueError(f"dimensions {extra} are not the cells'")
    values = np.asarray(variable.transpose(*[d for d in dims if d in variable.dims]).values,
                        dtype=np.float64)
    shape = [size if d in variable.dims else 1 for d, size in zip(dims, sizes)]
    return np.ascontiguousarray(np.broadcast_to(values.reshape(shape), sizes))


def _places(da, cells, lat: Optional[str], lon: Optional[str]):
    """Latitude and longitude (−180…180) of every cell, numpy arrays of the cells' shape."""
    lat_name = _find(da, lat, _LATITUDE_NAMES, "latitude", _LAT_UNITS)
    lon_name = _find(da, lon, _LONGITUDE_NAMES, "longitude", _LON_UNITS)
    if lat_name is None or lon_name is None:
        raise ValueError("no latitude or longitude found: name them with lat= and lon=")
    sizes = [da.sizes[d] for d in cells]
    latitude = _over(da[lat_name].variable, cells, sizes)
    longitude = _over(da[lon_name].variable, cells, sizes)
    if np.any(np.abs(latitude) > 90) or np.any((longitude < -180) | (longitude > 360)):
        raise ValueError("latitudes must be -90..90 and longitudes -180..180 or 0..360")
    return latitude, np.where(longitude > 180, longitude - 360, longitude)


def _coefficient_array(coefficients, cells, sizes) -> Optional[np.ndarray]:
    """cells … × 12 × 4 of a Dataset of the month coefficients (fit_hourly_coefficients'), NaN
    where a month takes the defaults."""
    if coefficients is None:
        return None
    import xarray as xr
    if not isinstance(coefficients, xr.Dataset):
        raise TypeError(f"coefficients must be an xarray.Dataset (fit_hourly_coefficients) or "
                        f"None, not {type(coefficients).__name__}")
    missing = [name for name in COEFFICIENTS if name not in coefficients]
    if missing or "month" not in coefficients.dims:
        raise ValueError(f"coefficients need a month dimension and the variables "
                         f"{', '.join(COEFFICIENTS)}")
    months = np.asarray(coefficients["month"].values)
    if sorted(months.tolist()) != list(range(1, 13)):
        raise ValueError("coefficients' month must be 1..12")
    stacked = []
    for name in COEFFICIENTS:
        value = coefficients[name].sortby("month")
        extra = [d for d in value.dims if d != "month" and d not in cells]
        if extra:
            raise ValueError(f"coefficients' {name} has dimensions {extra} that the data has not")
        for dim in cells:
            if dim in value.dims and value.sizes[dim] != sizes[dim]:
                raise ValueError(f"coefficients' {dim} has {value.sizes[dim]} values and the "
                                 f"data {sizes[dim]}: regrid the coefficients first")
        stacked.append(_over(value.variable, cells + ["month"], [sizes[d] for d in cells] + [12]))
    return np.ascontiguousarray(np.stack(stacked, axis=-1))


# ---- The rebuild -----------------------------------------------------------------------------

def _rebuild_block(tmin, tmax, latitude, longitude, sun_dates, coefficients, *, utc_offset,
                   method, sum_kind, low, high, base, threads, kelvin, time_first):
    """One block: tmin and tmax (cells …, days + 2) with a day of halo at each end, °C →
    (cells …, days·24) hours or (cells …, days) sums; with time_first (days·24, cells …) or
    (days, cells …), written so by the compiled rebuild (no copy to turn them)."""
    shape = tmin.shape[:-1]
    width = tmin.shape[-1]
    cells = int(np.prod(shape, dtype=np.int64))
    values = _compiled.rebuild_cells(
        np.ascontiguousarray(tmin, dtype=np.float64).reshape(cells, width),
        np.ascontiguousarray(tmax, dtype=np.float64).reshape(cells, width),
        np.asarray(sun_dates, dtype=np.int64), np.broadcast_to(latitude, shape).ravel(),
        np.broadcast_to(longitude, shape).ravel(), utc_offset,
        None if coefficients is None else np.broadcast_to(
            coefficients, shape + (12, 4)).reshape(cells, 12, 4),
        method, sum_kind, low, high, base, threads, time_first)
    if not sum_kind and kelvin:
        values += 273.15
    return values.reshape((-1,) + shape) if time_first else values.reshape(shape + (-1,))


def _rebuilt_lazily(tmin, tmax, latitude, longitude, sun_dates, coefficients, per_day, **rebuild):
    """A Dask array of the rebuilt hours (or sums) of Dask arrays tmin and tmax (cells …, time):
    a task a chunk, which takes its chunk with a day of halo at each end (its neighbours' days,
    NaN beyond the record) and its cells' places and coefficients, sliced out in memory."""
    import dask.array as dsa
    from dask.base import tokenize
    from dask.highlevelgraph import HighLevelGraph

    chunks = tmin.chunks
    tmax = tmax.rechunk(chunks)
    axis = tmin.ndim - 1
    depth = {i: (1 if i == axis else 0) for i in range(tmin.ndim)}
    boundary = {i: (np.nan if i == axis else "none") for i in range(tmin.ndim)}
    lows = dsa.overlap.overlap(tmin, depth=depth, boundary=boundary)
    highs = dsa.overlap.overlap(tmax, depth=depth, boundary=boundary)
    token = tokenize(lows, highs, latitude, longitude, sun_dates, coefficients, rebuild)
    name = f"rebuild-hours-{token}"
    edges = [np.cumsum((0,) + sizes) for sizes in chunks]
    padded = np.concatenate(([0], sun_dates, [0]))
    task = partial(_rebuild_block, **rebuild)
    time_first = rebuild["time_first"]
    layer = {}
    for block in itertools.product(*(range(len(sizes)) for sizes in chunks)):
        cell_slices = tuple(slice(edge[at], edge[at + 1])
                            for edge, at in zip(edges[:-1], block[:-1]))
        t0, t1 = edges[-1][block[-1]], edges[-1][block[-1] + 1]
        key = (name, block[-1], *block[:-1]) if time_first else (name, *block)
        layer[key] = (
            task, (lows.name, *block), (highs.name, *block), latitude[cell_slices],
            longitude[cell_slices], padded[t0:t1 + 2],
            None if coefficients is None else coefficients[cell_slices])
    graph = HighLevelGraph.from_collections(name, layer, dependencies=[lows, highs])
    out_chunks = chunks[:-1] + (tuple(size * per_day for size in chunks[-1]),)
    if time_first:
        out_chunks = out_chunks[-1:] + out_chunks[:-1]
    return dsa.Array(graph, name, chunks=out_chunks, dtype=np.float64)


def _daily_pair(tmin, tmax, time):
    import xarray as xr
    for value, name in ((tmin, "tmin"), (tmax, "tmax")):
        if not isinstance(value, xr.DataArray):
            raise TypeError(f"{name} must be an xarray.DataArray, not {type(value).__name__}")
    if set(tmin.dims) != set(tmax.dims) or any(tmin.sizes[d] != tmax.sizes[d] for d in tmin.dims):
        raise ValueError(f"tmin and tmax must have the same dimensions and sizes: "
                         f"{dict(tmin.sizes)} and {dict(tmax.sizes)}")
    time_name = _time_name(tmin, time)
    units = [str(v.attrs.get("units", "degC")).strip() for v in (tmin, tmax)]
    keys = [u.lower().replace(" ", "_") for u in units]
    for unit, key in zip(units, keys):
        if key not in _KELVIN and key not in _CELSIUS:
            raise ValueError(f"temperature units {unit!r}: K or °C (degC) are understood")
    low = _in_celsius(_unpacked(tmin))
    high = _in_celsius(_unpacked(tmax)).transpose(*low.dims)
    return low, high, time_name, units[0], keys[0] in _KELVIN


def _method_name(method) -> str:
    if method not in DAILY_METHODS:
        raise ValueError(f"method must be one of {', '.join(map(repr, DAILY_METHODS))}, "
                         f"not {method!r}")
    return method


def _rebuild(tmin, tmax, *, coefficients, method, lat, lon, clock, time, threads, sum_kind,
             low=0.0, high=0.0, base=0.0):
    """The common path of hourly_dataset and the sums: (values as a numpy or Dask array of dims
    (cells …, time·per_day)), the cells' dims, the time name, the coordinates kept, the
    attributes shared, the days' dates and calendar."""
    from ._checks import _threads
    method = _method_name(method)
    threads = _threads(threads)
    lows, highs, time_name, units, kelvin = _daily_pair(tmin, tmax, time)
    cells = [d for d in lows.dims if d != time_name]
    sizes = dict(lows.sizes)
    utc_offset = _clock_hours(clock)
    latitude, longitude = _places(lows, cells, lat, lon)
    times = np.asarray(lows[time_name].values)
    ymd, calendar, consecutive = _days(times)
    if not consecutive:
        raise ValueError(f"{time_name!r} must hold consecutive days of the calendar, one value a "
                         f"day: fill the gaps with NaN (reindex) first")
    sun_dates = _sun_dates(ymd)
    if method != "model" and coefficients is not None:
        raise ValueError(f"the shape {method!r} takes only the sun: coefficients are for "
                         f'method="model"')
    k = _coefficient_array(coefficients, cells, sizes)
    origin = (_DEFAULTS if coefficients is None else
              str(coefficients.attrs.get("origin", "coefficients given per cell")))
    per_day = 1 if sum_kind else 24
    # Time first in the input (as climate models write it): the blocks are made so.
    time_first = lows.dims[0] == time_name
    rebuild = dict(utc_offset=utc_offset, method=method, sum_kind=sum_kind, low=float(low),
                   high=float(high), base=float(base), kelvin=kelvin, time_first=time_first)
    lows_t = lows.transpose(*cells, time_name)
    highs_t = highs.transpose(*cells, time_name)
    counts = {}
    if lows_t.chunks is not None or highs_t.chunks is not None:
        import dask.array as dsa
        a = lows_t.data if lows_t.chunks is not None else dsa.from_array(lows_t.values)
        b = highs_t.data if highs_t.chunks is not None else dsa.from_array(highs_t.values)
        values = _rebuilt_lazily(a, b, latitude, longitude, sun_dates, k, per_day, threads=1,
                                 **rebuild)
    else:
        a = np.asarray(lows_t.values, dtype=np.float64)
        b = np.asarray(highs_t.values, dtype=np.float64)
        pad = [(0, 0)] * (a.ndim - 1) + [(1, 1)]
        values = _rebuild_block(np.pad(a, pad, constant_values=np.nan),
                                np.pad(b, pad, constant_values=np.nan), latitude, longitude,
                                np.concatenate(([0], sun_dates, [0])), k, threads=threads,
                                **rebuild)
        # Days without hours, where the cell is not missing throughout (sea under a land mask).
        missing = np.isnan(a) | np.isnan(b)
        kept = ~np.all(missing, axis=-1)
        counts = {"missing_days": int(np.sum(missing[kept])),
                  "inverted_days": int(np.sum(~missing & (a > b)))}
    coords = {name: coord for name, coord in lows.coords.items() if time_name not in coord.dims}
    stamp = f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%dT%H:%M:%SZ}"
    attrs = {
        "source": f"diurnal_temp {__version__}",
        "method": method,
        "coefficients": origin if method == "model" else "none: an empirical shape",
        "clock": _clock_text(utc_offset),
        "calendar": calendar,
        "Conventions": "CF-1.8",
    }
    if counts:
        attrs.update(counts)
    else:
        attrs["missing_days"] = "not counted on Dask input"
        attrs["inverted_days"] = "not counted on Dask input"
    history = [str(v.attrs["history"]) for v in (tmin,) if "history" in v.attrs]
    out_dims = [time_name] + cells if time_first else cells + [time_name]
    return dict(values=values, out_dims=out_dims, cells=cells, time_name=time_name,
                coords=coords, attrs=attrs,
                stamp=stamp, history=history, times=times, calendar=calendar, units=units,
                utc_offset=utc_offset, dims=list(tmin.dims))


def _history(common, call: str) -> str:
    line = f"{common['stamp']} diurnal_temp {__version__} {call}"
    return "\n".join(common["history"] + [line])


def hourly_dataset(tmin, tmax, *, coefficients=None, method: str = "model",
                   lat: Optional[str] = None, lon: Optional[str] = None,
                   clock: Union[str, float] = "UTC", time: Optional[str] = None,
                   threads: int = 0):
    """The hours of every day of every cell of a grid rebuilt from its daily extremes.

    Each cell is rebuilt as ``hourly_from_daily`` rebuilds the days of a station at the cell's
    place with the same coefficients (to the last digits): each day's night falls toward the
    next day's Tmin and its morning comes from the previous day's Tmax, across Dask chunks too.

    Parameters
    ----------
    tmin, tmax : xarray.DataArray
        The days' lowest and highest temperature, the same dimensions (any names, any order):
        a time dimension of consecutive days (``datetime64`` or cftime dates) and the cells'
        dimensions. Units from ``units``: K or °C (default °C). NaN, masked, ``_FillValue`` /
        ``missing_value`` values are missing; integers packed with ``scale_factor`` and
        ``add_offset`` (read without decoding) are unpacked. Dask arrays stay lazy.
    coefficients : xarray.Dataset, optional
        The model's month coefficients of each cell (:func:`fit_hourly_coefficients`, regridded
        to the data's cells where needed): ``kNight``, ``kMix``, ``floorShare``, ``spanShare``
        over ``month`` (1…12) and the cells' dimensions (or some of them); a month whose kNight
        is NaN takes the defaults. None: the defaults by latitude and season.
    method : {"model", "parton-logan", "linvill", "wave", "cesaraccio"}
        The model, or an empirical shape with its published constants (the shapes take only the
        sun: no coefficients).
    lat, lon : str, optional
        The latitude and longitude coordinates (dimensions, or coordinates over the cells as on
        a curvilinear grid); found by CF ``standard_name`` or units, then by their usual names.
        Longitudes −180…180 or 0…360.
    clock : "UTC" or float
        The clock of the hours, hours ahead of UTC (−14…14): each day's hours are 0…23 of it.
    time : str, optional
        The time dimension; found as the dimension of dates.
    threads : int
        Threads of a rebuild in this process (0: the cores); a Dask task rebuilds its chunk on
        one.

    Calendars: the proleptic Gregorian (``datetime64``, ``standard``, ``proleptic_gregorian``),
    ``noleap`` / ``365_day`` (28 February and 1 March are neighbours) and ``all_leap`` /
    ``366_day`` (its 29 February of a year without one takes the sun of the leap year before).
    A ``360_day`` calendar is refused: its days have no place in the year of the sun (map them
    with xarray's ``convert_calendar("noleap", align_on="year")`` first); so is any other.

    The sun of a day is its month and day's in the first year of the record (a station's
    rebuild keeps it so too), whatever the chunks.

    Returns
    -------
    xarray.DataArray
        The hours, the time dimension replaced by one of 24 hours a day (0…23 of ``clock``, in
        the input's calendar), in the input's dimension order, units and coordinates; a day with
        a missing extreme, or whose Tmin is above its Tmax, has NaN hours. Attributes: CF
        ``standard_name``, ``units``, ``cell_methods``, ``history`` and ``source``, the method,
        the coefficients' origin, the clock, and (on numpy input) the count of ``missing_days``
        (cells missing throughout, sea under a land mask, left out) and ``inverted_days``.
    """
    import xarray as xr
    common = _rebuild(tmin, tmax, coefficients=coefficients, method=method, lat=lat, lon=lon,
                      clock=clock, time=time, threads=threads, sum_kind="")
    time_name = common["time_name"]
    hourly = _hourly_times(common["times"], common["calendar"], common["utc_offset"])
    coords = dict(common["coords"])
    coords[time_name] = xr.Variable(time_name, hourly, attrs={"long_name": "time",
                                                             "standard_name": "time"})
    result = xr.DataArray(common["values"], dims=common["out_dims"], coords=coords,
                          name=tmin.name or "tas")
    result = result.transpose(*common["dims"])
    result.attrs = {
        "standard_name": "air_temperature",
        "long_name": "near-surface air temperature at the full hour, rebuilt from the day's "
                     "extremes",
        "units": common["units"],
        "cell_methods": f"{time_name}: point",
        "history": _history(common, f"hourly_dataset method={common['attrs']['method']}"),
        **common["attrs"],
    }
    return result


def _daily_result(common, name, attrs, call):
    import xarray as xr
    time_name = common["time_name"]
    coords = dict(common["coords"])
    coords[time_name] = xr.Variable(time_name, common["times"])
    result = xr.DataArray(common["values"], dims=common["out_dims"], coords=coords,
                          name=name).transpose(*common["dims"])
    result.attrs = {**attrs, "history": _history(common, call), **common["attrs"]}
    return result


def _threshold(value, name: str) -> float:
    from ._checks import _real
    return float(_real(value, name))


def hours_in_range(tmin, tmax, low=None, high=None, **options):
    """The hours of each day whose rebuilt temperature T has low < T ≤ high (°C; None: no
    bound), from the same hours as :func:`hourly_dataset` rebuilds, summed inside the task:
    no hourly array is made. Chill hours below 7.2 °C: ``hours_in_range(tmin, tmax, high=7.2)``;
    the 0–7.2 °C model: ``low=0, high=7.2``.

    Takes the keywords of :func:`hourly_dataset`; returns a daily DataArray (the input's time
    and cells, units ``h``), NaN where the day has no hours.
    """
    lower = -np.inf if low is None else _threshold(low, "low")
    upper = np.inf if high is None else _threshold(high, "high")
    if not lower < upper:
        raise ValueError(f"low must be below high, not {lower} and {upper}")
    common = _rebuild(tmin, tmax, sum_kind="range", low=lower, high=upper,
                      **_sum_options(options))
    return _daily_result(common, "hours_in_range", {
        "long_name": f"hours of the day with {lower:g} degC < T <= {upper:g} degC",
        "units": "h", "cell_methods": f"{common['time_name']}: sum (interval: 1 hour)",
        "low": lower, "high": upper}, f"hours_in_range low={lower:g} high={upper:g}")


def degree_hours(tmin, tmax, base, above: bool = True, **options):
    """Each day's degree-hours above (or below) ``base`` (°C): Σ over its 24 rebuilt hours of
    max(T − base, 0) (or max(base − T, 0)), from the same hours as :func:`hourly_dataset`
    rebuilds, summed inside the task.

    Takes the keywords of :func:`hourly_dataset`; returns a daily DataArray (units ``K h``), NaN
    where the day has no hours.
    """
    base = _threshold(base, "base")
    side = "above" if above else "below"
    common = _rebuild(tmin, tmax, sum_kind=side, base=base, **_sum_options(options))
    return _daily_result(common, f"degree_hours_{side}", {
        "long_name": f"degree-hours {side} {base:g} degC", "units": "K h",
        "cell_methods": f"{common['time_name']}: sum (interval: 1 hour)", "base": base},
        f"degree_hours base={base:g} {side}")


def _sum_options(options):
    allowed = {"coefficients", "method", "lat", "lon", "clock", "time", "threads"}
    unknown = set(options) - allowed
    if unknown:
        raise TypeError(f"unexpected keyword(s): {', '.join(sorted(unknown))}")
    out = dict(coefficients=None, method="model", lat=None, lon=None, clock="UTC", time=None,
               threads=0)
    out.update(options)
    return out


# ---- The coefficients of each cell ------------------------------------------------------------

def _full_hour_days(data, time_name, cells, utc_offset):
    """The record's values at the full hours 0…23 of the clock, cells × days × 24 (NaN where
    missing), and the days (since 1970) they are of; None where the record has no value at a
    full hour."""
    import pandas
    stamps = pandas.DatetimeIndex(np.asarray(data[time_name].values))
    local = stamps + pandas.Timedelta(hours=utc_offset)
    at_hour = (local.minute == 0) & (local.second == 0) & (local.nanosecond == 0) & (
        local.microsecond == 0)
    if not at_hour.any():
        return None, None, False
    day = np.asarray(local.normalize().asi8 // (86400 * 10**9), dtype=np.int64)[at_hour]
    hour = np.asarray(local.hour, dtype=np.int64)[at_hour]
    dates = np.unique(day)
    values = np.asarray(data.transpose(*cells, time_name).values, dtype=np.float64)
    values = values.reshape(-1, values.shape[-1])[:, at_hour]
    days = np.full((values.shape[0], dates.size, 24), np.nan)
    order = np.argsort(stamps.asi8[at_hour], kind="stable")
    days[:, np.searchsorted(dates, day[order]), hour[order]] = values[:, order]
    return days, dates, bool(at_hour.all()) and not stamps.has_duplicates


def fit_hourly_coefficients(da, *, hour_dim: Optional[str] = None, lat: Optional[str] = None,
                            lon: Optional[str] = None, month: Optional[str] = None,
                            clock: Union[str, float] = "UTC", min_count: int = 1,
                            threads: int = 0):
    """The model's month coefficients of every cell, from an hourly gridded record, as a
    station's hourly record gives them to ``hourly --method model``: usable as
    ``hourly_dataset(..., coefficients=)``.

    Parameters
    ----------
    da : xarray.DataArray
        As :func:`fit_dataset` takes it: a sub-daily time series with a ``datetime64`` time
        dimension (a reanalysis), or a month × hour climatology. K or °C from ``units``; masked,
        ``_FillValue`` and packed values as there. Computed at the call (the result is small).
    hour_dim, lat, lon, month, clock, min_count, threads
        As in :func:`fit_dataset` (clock: "UTC" or hours ahead of UTC).

    Each cell and month: kNight and kMix of the extended model fitted to the month × hour means
    under the sun of the month's 15th at the cell's place (a month with fewer than three bins,
    or whose fit is refused or no answer, has none: NaN, the defaults by latitude and season);
    from a time series with values at the full hours, also floorShare and spanShare fitted on
    the month's whole days (else their defaults, 0.1 and 0.8).

    Returns
    -------
    xarray.Dataset
        ``kNight``, ``kMix``, ``floorShare``, ``spanShare`` over ``month`` (1…12) and the cells'
        dimensions with their coordinates; the origin in ``attrs["origin"]``.
    """
    import xarray as xr
    from ._checks import _integer, _threads
    from ._dataset import _climatology, _time_dim
    if not isinstance(da, xr.DataArray):
        raise TypeError(f"fit_hourly_coefficients takes an xarray.DataArray, not "
                        f"{type(da).__name__}")
    threads = _threads(threads)
    min_count = _integer(min_count, "min_count")
    if min_count < 1:
        raise ValueError("min_count must be at least 1")
    utc_offset = _clock_hours(clock)
    data = _in_celsius(_unpacked(da))
    hour_name = hour_dim
    if hour_name is None:
        hour_name = next((d for d in data.dims if str(d).lower() in ("hour", "hours",
                                                                     "hour_of_day", "hod")), None)
    elif hour_name not in data.dims:
        raise ValueError(f"{hour_name!r} is not a dimension of the data")
    series = hour_name is None
    if series:
        time_name = _time_dim(data)
        if time_name is None:
            raise ValueError("neither an hour dimension (hour_dim=) nor a datetime64 time "
                             "dimension found")
        cells = [d for d in data.dims if d != time_name]
    else:
        month_name = month if month is not None else "month"
        if month_name not in data.dims:
            raise ValueError("a climatology needs a month dimension (month=)")
        cells = [d for d in data.dims if d not in (hour_name, month_name)]
    latitude, longitude = _places(data, cells, lat, lon)

    def fit_block(block, latitude, longitude):
        """The coefficients of a block of cells: (cells …, 12, 4)."""
        days = dates = None
        own_means = False
        if series:
            days, dates, all_at_hours = _full_hour_days(block, time_name, cells, utc_offset)
            # An hourly record's month × hour means are taken as a station's record takes them
            # (summed in date order, in the compiled fit); other records' by xarray.
            own_means = days is not None and all_at_hours
            means = None if own_means else _climatology(block, time_name, utc_offset, min_count)
            hour_dim_, month_dim_ = "hour", "month"
        else:
            means, hour_dim_, month_dim_ = block, hour_name, month_name
        shape = tuple(block.sizes[d] for d in cells)
        count = int(np.prod(shape, dtype=np.int64))
        hours = np.arange(24.0)
        values = None
        if means is not None:
            means = means.reindex({month_dim_: np.arange(1, 13)})
            if hour_dim_ in means.coords:
                means = means.sortby(hour_dim_)
                hours = np.asarray(means[hour_dim_].values, dtype=np.float64)
            else:
                hours = np.arange(means.sizes[hour_dim_]) * 24.0 / means.sizes[hour_dim_]
            if not (np.all((hours >= 0) & (hours < 24)) and np.all(np.diff(hours) > 0)):
                raise ValueError("the hours must ascend strictly within [0, 24)")
            values = np.ascontiguousarray(np.asarray(
                means.transpose(*cells, month_dim_, hour_dim_).values,
                dtype=np.float64).reshape(count, 12, hours.size))
        fitted = _compiled.fit_course_cells(
            values, hours, None if days is None else np.ascontiguousarray(days), dates,
            latitude.ravel(), longitude.ravel(), utc_offset, min_count, threads)
        return np.asarray(fitted).reshape(shape + (12, 4)), dates is not None

    # A time series is read a block of cells at a time (along its first cells' dimension),
    # some 20 million values a block, so that a long record of a large grid need not fit in
    # memory whole.
    if series and cells:
        per_row = int(np.prod([data.sizes[d] for d in data.dims if d != cells[0]]))
        rows = max(1, 20_000_000 // max(per_row, 1))
        pieces = [fit_block(data.isel({cells[0]: slice(at, at + rows)}),
                            latitude[at:at + rows], longitude[at:at + rows])
                  for at in range(0, data.sizes[cells[0]], rows)]
        fitted = np.concatenate([piece for piece, _ in pieces], axis=0)
    else:
        fitted = fit_block(data, latitude, longitude)[0]
    coords = {name: coord for name, coord in data.coords.items()
              if all(d in cells for d in coord.dims)}
    coords["month"] = np.arange(1, 13)
    result = xr.Dataset(coords=coords)
    for index, name in enumerate(COEFFICIENTS):
        units, long_name = _COEFFICIENT_ATTRS[name]
        result[name] = xr.DataArray(np.moveaxis(fitted[..., index], -1, 0),
                                    dims=["month"] + cells,
                                    attrs={"units": units, "long_name": long_name})
    result.attrs = {
        "origin": f"fit_hourly_coefficients of {da.name or 'an hourly record'} "
                  f"({'a time series' if series else 'month x hour means'}, "
                  f"clock {_clock_text(utc_offset)})",
        "source": f"diurnal_temp {__version__}",
        "history": f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%dT%H:%M:%SZ} "
                   f"diurnal_temp {__version__} fit_hourly_coefficients",
        "Conventions": "CF-1.8",
    }
    return result
