"""fit_dataset: the model fitted to gridded data as it comes, an xarray.DataArray with named
dimensions (a month × hour climatology or an hourly time series), lazily on Dask arrays."""

from __future__ import annotations

import datetime
import numbers
from typing import Optional, Union

import numpy as np

from . import _diurnal_temp as _compiled
from ._checks import (_first_not_air, _integer, _is_kelvin, _method, _not_air_message, _step,
                      _threads)
from ._grid import fit_many
from ._results import CELL_RESULTS
from ._version import __version__

_LATITUDE_NAMES = ("latitude", "lat", "nav_lat", "y_lat")
_LONGITUDE_NAMES = ("longitude", "lon", "nav_lon", "long", "x_lon")
_HOUR_NAMES = ("hour", "hours", "hour_of_day", "hod")

# The variables of the result: CF units and long names.
_VARIABLES = {
    "kDay": ("degC day-1", "coefficient of the solar term of the diurnal temperature model"),
    "TGround": ("degC", "temperature the air relaxes to while the sun is down"),
    "kNight": ("day-1", "rate of relaxation of the air temperature to TGround"),
    "T0": ("degC", "periodic model temperature at 00:00 of the clock"),
    "Rms": ("degC", "root mean square deviation of the model from the observed means"),
    "MaxDev": ("degC", "largest absolute deviation of the model from the observed means"),
    "bins": ("1", "hourly bins with a value that the cell was fitted to"),
}


def _find(da, given: Optional[str], names, standard_name: str, units) -> Optional[str]:
    """The name of a coordinate or dimension: given, or found by CF standard_name or units, or
    by a usual name."""
    if given is not None:
        if given not in da.coords and given not in da.dims:
            raise ValueError(f"{given!r} is neither a coordinate nor a dimension of the data")
        return given
    candidates = list(da.coords) + [dim for dim in da.dims if dim not in da.coords]
    for name in candidates:
        attrs = da[name].attrs if name in da.coords else {}
        if attrs.get("standard_name") == standard_name or attrs.get("units") in units:
            return name
    for name in candidates:
        if str(name).lower() in names:
            return name
    return None


def _time_dim(da) -> Optional[str]:
    for dim in da.dims:
        if dim in da.coords and np.issubdtype(da[dim].dtype, np.datetime64):
            return dim
    return None


def _unpacked(da):
    """The values as float64 with NaN where a value is missing: data read without decoding
    (integers packed with scale_factor and add_offset, _FillValue and missing_value in the
    attributes) decoded as CF says; masked arrays are NaN already in a DataArray."""
    attrs = dict(da.attrs)
    missing = [attrs.pop(key) for key in ("_FillValue", "missing_value") if key in attrs]
    scale = attrs.pop("scale_factor", None)
    offset = attrs.pop("add_offset", None)
    values = da
    encoding = getattr(da, "encoding", {})
    packed = np.dtype(encoding.get("dtype", "f8"))
    if (scale is None and "scale_factor" in encoding and packed.kind in "iu" and
            da.dtype == np.float32):
        # xarray unpacks small integers into float32, a few hundredths of a millikelvin off the
        # packed value: the integers are taken back (the error is far below half a step of the
        # packing) and unpacked in float64, as netCDF4 unpacks them.
        step = np.float64(encoding["scale_factor"])
        base = np.float64(encoding.get("add_offset", 0.0))
        values = ((da.astype(np.float64) - base) / step).round() * step + base
        values.attrs = attrs
        return values
    for fill in missing:
        for value in np.atleast_1d(fill):
            values = values.where(values != value)
    values = values.astype(np.float64)
    if scale is not None:
        values = values * np.float64(scale)
    if offset is not None:
        values = values + np.float64(offset)
    values.attrs = attrs
    return values


def _in_celsius(da):
    units = str(da.attrs.get("units", "degC")).strip()
    celsius = da - 273.15 if _is_kelvin(units) else da
    celsius.attrs = dict(da.attrs, units="degC")
    return celsius


def _month_number(value) -> int:
    """One month for all cells: a whole number 1..12, an int or a float such as 7.0."""
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (numbers.Real, np.number)) \
            or isinstance(value, (complex, np.complexfloating)):
        raise TypeError(f"month must be a whole number 1..12 or the name of a dimension or "
                        f"coordinate, not {type(value).__name__}")
    number = float(value)
    if not (number.is_integer() and 1 <= number <= 12):
        raise ValueError(f"month must be a whole number 1..12, not {value!r}")
    return int(number)


def _refuse_not_air(celsius: np.ndarray, kelvin: bool, units_given: bool) -> np.ndarray:
    """The values (°C) themselves, or ValueError at the first that is no air temperature."""
    index = _first_not_air(celsius)
    if index is not None:
        value = float(celsius.ravel()[index])
        raise ValueError("fit_dataset: a temperature of " + _not_air_message(
            value + 273.15 if kelvin else value, kelvin, units_given,
            "set the data's units attribute, da.attrs[\"units\"] = \"K\""))
    return celsius


def _air_checked(data, kelvin: bool, units_given: bool):
    """The data (°C), every value checked to be an air temperature, −100…70 °C, as the command
    line's readers check them: at once in memory, in each chunk's task on Dask."""
    if data.chunks is None:
        _refuse_not_air(np.asarray(data.values), kelvin, units_given)
        return data
    checked = data.data.map_blocks(_refuse_not_air, kelvin, units_given, dtype=data.dtype)
    return data.copy(data=checked)


def _hours_of(times, offset_hours: float):
    """Month and clock hour (UTC + offset_hours) of each time."""
    import pandas
    local = pandas.DatetimeIndex(np.asarray(times)) + pandas.Timedelta(hours=offset_hours)
    hours = local.hour + local.minute / 60.0 + local.second / 3600.0
    return np.asarray(local.month), np.asarray(hours, dtype=np.float64)


def _climatology(da, time_dim: str, offset_hours: float, min_count: int):
    """The month × hour means of an hourly (or any sub-daily) time series, on the clock UTC +
    offset_hours; a bin with fewer than min_count values is NaN."""
    import xarray as xr
    months, hours = _hours_of(da[time_dim].values, offset_hours)
    minutes = np.round(hours * 60).astype(np.int64)
    key = xr.DataArray(months * 10000 + minutes, dims=time_dim, name="month_hour")
    grouped = da.groupby(key)
    means = grouped.mean(time_dim, skipna=True)
    counts = da.notnull().groupby(key).sum(time_dim)
    means = means.where(counts >= min_count)
    codes = means["month_hour"].values
    means = means.assign_coords(month=("month_hour", codes // 10000),
                                hour=("month_hour", (codes % 10000) / 60.0))
    means = means.set_index(month_hour=["month", "hour"]).unstack("month_hour")
    means.attrs = da.attrs
    return means


def _clock(clock, longitude):
    """Hours ahead of UTC of each cell: a number, "UTC", "solar" (longitude / 15, a clock per
    cell) or a DataArray."""
    import xarray as xr
    if isinstance(clock, str):
        if clock.upper() == "UTC":
            return 0.0
        if clock.lower() == "solar":
            wrapped = xr.where(longitude > 180, longitude - 360, longitude)
            return wrapped / 15.0
        raise ValueError(f'clock must be "UTC", "solar", hours ahead of UTC or a DataArray of '
                         f'them, not {clock!r}')
    if isinstance(clock, xr.DataArray):
        return clock
    if isinstance(clock, (bool, np.bool_)):
        raise TypeError("clock must be hours ahead of UTC, not a bool")
    return float(clock)


def _fit_block(observed, latitude, longitude, month, utc_offset, k_night, *, hours, method,
               free_knight, step_minutes, threads):
    """One block of cells (the whole array): fit_many over its cells."""
    fitted = fit_many(observed, hours, latitude=latitude, longitude=longitude, month=month,
                      utc_offset=utc_offset, k_night=k_night, method=method,
                      free_knight=free_knight, step_minutes=step_minutes, threads=threads)
    return tuple(np.array(fitted[key]) for key in CELL_RESULTS)


def _fit_chunk(observed, places, *, air, hours, method, free_knight, step_minutes):
    """One Dask chunk of cells: the cells' places (latitude, longitude, month, clock, kNight)
    either along the last axis of one array or as five arrays that broadcast to the cells, and
    the results in one array (along the last axis in the order of CELL_RESULTS). With `air`
    (kelvin, units given) the chunk's values are checked first as air temperatures."""
    if isinstance(places, tuple):
        places = [np.broadcast_to(place, observed.shape[:-1]) for place in places]
    else:
        places = [places[..., index] for index in range(places.shape[-1])]
    if air is not None:
        _refuse_not_air(observed, *air)
    results = _fit_block(observed, places[0], places[1], places[2].astype(np.int64), places[3],
                         places[4], hours=hours, method=method, free_knight=free_knight,
                         step_minutes=step_minutes, threads=1)
    return np.stack([np.asarray(value, dtype=np.float64) for value in results], axis=-1)


def _unbroadcast(values):
    """A broadcast view (xarray.broadcast makes them) with its repeated axes cut to one element,
    in float64: a task carries a grid's latitudes, not a copy of them for every longitude."""
    index = tuple(slice(0, 1) if stride == 0 else slice(None) for stride in values.strides)
    return np.asarray(values[index], dtype=np.float64)


def _result_of_chunk(packed, index, dtype):
    return packed[..., index].astype(dtype)


# The results' types: six numbers, the status code and the count of bins.
_RESULT_DTYPES = [np.float64] * 6 + [np.int8, np.int16]


def _fitted_lazily(observed, places, **fit):
    """The Dask arrays of the results of fitting each chunk of cells of `observed` (a Dask
    array, the hours along its last axis in one chunk), a task per chunk: the task takes the
    chunk as it comes and the chunk's places (`places`, the cells' latitude, longitude, month,
    clock and kNight: five numpy arrays that broadcast to the cells, of which each task gets its
    own slice, or one Dask array with the five along a last axis) and fits the chunk on one
    thread; each result is taken out of the task's by a task of its own. A chunk costs the
    scheduler one hop from its data to its fit and one to its results, which on a small cluster
    is what decides the overhead beside the fits."""
    import itertools
    from functools import partial

    import dask.array as dsa
    from dask.base import tokenize
    from dask.highlevelgraph import HighLevelGraph

    cell_chunks = observed.chunks[:-1]
    lazy_places = isinstance(places, dsa.Array)
    if lazy_places:
        places = places.rechunk(cell_chunks + ((places.shape[-1],),))
    token = tokenize(observed, places, fit)
    name = f"fit-cells-{token}"
    edges = [np.cumsum((0,) + sizes) for sizes in cell_chunks]
    blocks = list(itertools.product(*(range(len(sizes)) for sizes in cell_chunks)))
    task = partial(_fit_chunk, **fit)
    layer = {}
    for block in blocks:
        if lazy_places:
            where = (places.name, *block, 0)
        else:
            where = tuple(
                place[tuple(slice(None) if length == 1 else slice(edge[at], edge[at + 1])
                            for length, edge, at in zip(place.shape, edges, block))]
                for place in places)
        layer[(name, *block, 0)] = (task, (observed.name, *block, 0), where)
    graph = HighLevelGraph.from_collections(
        name, layer, dependencies=[observed] + ([places] if lazy_places else []))
    packed = dsa.Array(graph, name, chunks=cell_chunks + ((len(CELL_RESULTS),),),
                       dtype=np.float64)
    outputs = []
    for index, (key, dtype) in enumerate(zip(CELL_RESULTS, _RESULT_DTYPES)):
        out = f"fit-cells-{key}-{token}"
        layer = {(out, *block): (_result_of_chunk, (name, *block, 0), index, dtype)
                 for block in blocks}
        graph = HighLevelGraph.from_collections(out, layer, dependencies=[packed])
        outputs.append(dsa.Array(graph, out, chunks=cell_chunks, dtype=dtype))
    return outputs


def fit_dataset(da, *, hour_dim: Optional[str] = None, lat: Optional[str] = None,
                lon: Optional[str] = None, month: Union[str, int, None] = None,
                clock: Union[str, float] = "UTC", method: str = "least-squares",
                free_knight: bool = False, step_minutes: float = 10.0, k_night=3.0,
                min_count: int = 1, threads: int = 0):
    """Fits the model to every cell of gridded data.

    Parameters
    ----------
    da : xarray.DataArray
        Temperatures with named dimensions, any names: a climatology with an hour dimension
        (clock hours of the bins, ascending within [0, 24)) and a month dimension or coordinate,
        or a sub-daily time series with a ``datetime64`` time dimension, of which the month ×
        hour means are taken first. Units from ``units``: K or °C (default °C); every value
        an air temperature, −100…70 °C (ValueError otherwise, on Dask at compute; kelvin
        without ``units`` is refused with that hint), complex numbers refused. Masked,
        ``_FillValue`` / ``missing_value`` and NaN values are missing; integers packed with
        ``scale_factor`` and ``add_offset`` (read without decoding) are unpacked. Dask arrays
        stay lazy: each chunk of cells (the hours in one piece) is fitted as a task of its own
        on one thread, on a ``dask.distributed`` cluster too.
    hour_dim : str, optional
        The hour dimension; found by the names hour, hours, hour_of_day.
    lat, lon : str, optional
        The latitude and longitude coordinates (dimensions, or coordinates over the cells'
        dimensions); found by CF ``standard_name`` or units (degrees_north, degrees_east), then
        by the names latitude/lat and longitude/lon. Longitudes −180…180 or 0…360.
    month : str or int, optional
        The month dimension or coordinate of a climatology, or one month for all (a whole
        number, 7 or 7.0); found by the name month. A time series takes the month of each time:
        ``month`` is refused there.
    clock : {"UTC", "solar"} or float or xarray.DataArray
        The clock of the hours (of a time series: the clock its hours are binned on), hours
        ahead of UTC, −14…14; "solar" is longitude / 15 for each cell (a climatology only).
    method : {"least-squares", "auto"}
    free_knight : bool
    step_minutes : float
    k_night : float or xarray.DataArray
        kNight, 1/day: fixed, the start of a free one, or the automatic fit's.
    min_count : int
        A time series' bin with fewer values is missing, as a station's ``min_count``.
    threads : int
        Threads of a fit in this process (0: the cores); a Dask task fits its chunk on one.

    Returns
    -------
    xarray.Dataset
        Over the cells' dimensions, with the input's coordinates: ``kDay``, ``TGround``,
        ``kNight``, ``T0``, ``Rms``, ``MaxDev`` (NaN where a cell was not fitted), ``status``
        (CF ``flag_values`` / ``flag_meanings``, :data:`diurnal_temp.STATUS`) and ``bins``, and
        the provenance in the attributes (version, method, step, kNight, free_knight, clock).
        A cell with fewer than three bins with a value is ``MISSING_VALUES``.
    """
    import xarray as xr
    if not isinstance(da, xr.DataArray):
        raise TypeError(f"fit_dataset takes an xarray.DataArray, not {type(da).__name__}")
    method = _method(method, free_knight)
    step = _step(step_minutes)
    min_count = _integer(min_count, "min_count")
    if min_count < 1:
        raise ValueError("min_count must be at least 1")
    threads = _threads(threads)
    if da.dtype.kind not in "iuf":
        raise TypeError(f"the temperatures must be real numbers, not {da.dtype}")
    data = _in_celsius(_unpacked(da))

    lat_name = _find(data, lat, _LATITUDE_NAMES, "latitude", {"degrees_north", "degree_north",
                                                              "degree_N", "degrees_N"})
    lon_name = _find(data, lon, _LONGITUDE_NAMES, "longitude", {"degrees_east", "degree_east",
                                                                "degree_E", "degrees_E"})
    if lat_name is None or lon_name is None:
        raise ValueError("no latitude or longitude found: name them with lat= and lon=")
    latitude, longitude = data[lat_name], data[lon_name]
    utc_offset = _clock(clock, longitude)

    hour_name = hour_dim
    if hour_name is None:
        hour_name = next((dim for dim in data.dims if str(dim).lower() in _HOUR_NAMES), None)
    elif hour_name not in data.dims:
        raise ValueError(f"{hour_name!r} is not a dimension of the data")
    time_name = None
    if hour_name is None:
        time_name = _time_dim(data)
        if time_name is None:
            raise ValueError("neither an hour dimension (hour_dim=) nor a datetime64 time "
                             "dimension found")
        if not isinstance(utc_offset, float):
            raise ValueError("a time series is binned on one clock: clock must be UTC or "
                             "hours ahead of UTC")
        if month is not None:
            raise ValueError("a time series gives each value the month of its time: leave out "
                             "month=")
    month_number = None if month is None or isinstance(month, str) else _month_number(month)
    air = (_is_kelvin(da.attrs.get("units", "degC")), "units" in da.attrs)
    month_name = None
    if time_name is not None:
        # The values are checked before they are averaged (at once, or in their chunks' tasks).
        data = _air_checked(data, *air)
        air = None
        data = _climatology(data, time_name, utc_offset, min_count)
        hour_name, month_name = "hour", "month"
    if isinstance(month, str):
        month_name = month
    if month_name is None and month_number is None and "month" in data.coords:
        month_name = "month"
    if month_number is not None:
        months = xr.DataArray(float(month_number))
    elif month_name is not None:
        if month_name not in data.coords and month_name not in data.dims:
            raise ValueError(f"{month_name!r} is neither a coordinate nor a dimension")
        months = data[month_name]
        if months.dtype.kind not in "iuf":
            raise TypeError(f"the months must be whole numbers 1..12, not {months.dtype}")
    else:
        raise ValueError("which month? give month= (a dimension or coordinate, or a number)")
    if air is not None and data.chunks is None:
        _air_checked(data, *air)

    if hour_name in data.coords:
        data = data.sortby(hour_name)
        hours = np.asarray(data[hour_name].values, dtype=np.float64)
    else:
        hours = np.arange(data.sizes[hour_name]) * 24.0 / data.sizes[hour_name]
    knight = k_night if isinstance(k_night, xr.DataArray) else xr.DataArray(float(k_night))
    offset = utc_offset if isinstance(utc_offset, xr.DataArray) else xr.DataArray(utc_offset)
    cells = [dim for dim in data.dims if dim != hour_name]
    inputs = xr.broadcast(latitude, longitude, months, offset, knight,
                          data.isel({hour_name: 0}, drop=True))[:5]
    inputs = [value.transpose(*cells) for value in inputs]
    for value, name in zip(inputs, ("latitude", "longitude", "months", "clock", "k_night")):
        value.attrs = {}
        if value.dtype.kind not in "iuf":
            raise TypeError(f"the {name} must be real numbers, not {value.dtype}")
    if data.chunks is not None:
        observed = data.transpose(*cells, hour_name).data
        if observed.numblocks[-1] != 1:
            observed = observed.rechunk({observed.ndim - 1: -1})
        # The places in memory (coordinates mostly are) go into the tasks, a slice each.
        if all(isinstance(value.data, np.ndarray) for value in inputs):
            places = tuple(_unbroadcast(value.values) for value in inputs)
        else:
            # Each without its coordinates: a chunked array's 2-D latitude and longitude are
            # coordinates of every input, which concat would otherwise compare.
            places = xr.concat([value.reset_coords(drop=True).astype(np.float64)
                                for value in inputs],
                               dim="place_input").transpose(*cells, "place_input").data
        coords = {name: coord for name, coord in data.coords.items()
                  if hour_name not in coord.dims}
        outputs = [xr.DataArray(values, dims=cells, coords=coords)
                   for values in _fitted_lazily(observed, places, air=air, hours=hours,
                                                method=method,
                                                free_knight=bool(free_knight),
                                                step_minutes=step)]
    else:
        outputs = xr.apply_ufunc(
            _fit_block, data.transpose(*cells, hour_name), *inputs,
            input_core_dims=[[hour_name], [], [], [], [], []],
            output_core_dims=[[] for _ in CELL_RESULTS],
            output_dtypes=_RESULT_DTYPES,
            kwargs=dict(hours=hours, method=method, free_knight=bool(free_knight),
                        step_minutes=step, threads=threads),
            keep_attrs=False)
    result = xr.Dataset()
    for key, output in zip(CELL_RESULTS, outputs):
        result[key] = output
    for key, (units, long_name) in _VARIABLES.items():
        result[key].attrs = {"units": units, "long_name": long_name}
    status = _compiled.STATUS
    codes = sorted(status.values())
    names = {code: name for name, code in status.items()}
    result["status"].attrs = {
        "long_name": "what became of the cell's fit",
        "flag_values": np.array(codes, dtype=np.int8),
        "flag_meanings": " ".join(names[code].lower() for code in codes),
    }
    result.attrs = {
        "title": "diurnal temperature model fitted to each cell",
        "source": f"diurnal_temp {__version__}",
        "history": f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%dT%H:%M:%SZ} "
                   f"diurnal_temp {__version__} fit_dataset",
        "method": method,
        "step_minutes": step,
        "k_night": float(k_night) if not isinstance(k_night, xr.DataArray) else "per cell",
        "free_knight": int(bool(free_knight)),
        "clock": clock if isinstance(clock, str) else (
            float(clock) if not isinstance(clock, xr.DataArray) else "per cell"),
        "Conventions": "CF-1.8",
    }
    return result
