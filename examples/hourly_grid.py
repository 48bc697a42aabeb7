#!/usr/bin/python3
"""Rebuilds the hours of a grid of daily Tmin and Tmax (a climate model's tasmin and tasmax) on a
Dask cluster and writes them chunk by chunk, with a map of chill hours beside them.

The input is two variables (default tasmin and tasmax, K or °C as their units say) over a time
dimension of days (datetime64 or cftime: noleap, all_leap, proleptic_gregorian) and the cells'
dimensions (latitude and longitude under any name diurnal_temp finds; longitudes 0…360 or
−180…180). Each chunk of days and cells is a task with a day of halo at each end:
diurnal_temp.hourly_dataset rebuilds its hours with the model (the defaults by latitude and season,
or --coefficients, a file of diurnal_temp.fit_hourly_coefficients), each cell as a station at its
place; the hours are written to Zarr (or NetCDF where Zarr is not installed) as the tasks end,
never held whole. The chill hours (hours at or below --chill °C, summed over the record) come from
diurnal_temp.hours_in_range, rebuilt inside the tasks again, no hours stored.

    hourly_grid.py --input tas_day.nc --output hours.zarr           # a local cluster
    hourly_grid.py --synthetic 8 10 60 --workers 2 --check           # a made-up CMIP-like grid

--check rebuilds the grid again in this process in one go and exits with 1 unless every hour
written is the same.
"""

import argparse
import os
import shutil
import sys
import time

import numpy as np
import xarray as xr

import diurnal_temp


def synthetic_cmip(nlat, nlon, days):
    """A year's start of a CMIP-like daily grid: tasmin/tasmax in K on a noleap calendar, longitudes
    0…360, the sea (a band of longitudes) masked, packed into int16 as models write them."""
    import cftime  # noqa: F401  (the calendar's dates)
    lat = np.linspace(-60.0, 70.0, nlat)
    lon = np.linspace(0.0, 360.0, nlon, endpoint=False)
    times = xr.cftime_range("2050-01-01 12:00", periods=days, freq="D", calendar="noleap")
    rng = np.random.default_rng(1)
    doy = np.arange(days)[:, None, None]
    season = np.cos(2 * np.pi * (doy - 196) / 365) * np.sign(lat)[None, :, None]
    mean = 300 - 0.35 * np.abs(lat)[None, :, None] + 8 * season + np.zeros((1, 1, nlon))
    weather = rng.normal(0, 2.0, (days, nlat, nlon))
    span = 5 + 5 * rng.random((days, nlat, nlon))
    sea = (lon > 150) & (lon < 200)
    data = {}
    for name, values in (("tasmin", mean + weather - span / 2),
                         ("tasmax", mean + weather + span / 2)):
        packed = np.round((values - 273.15) / 0.01).astype(np.int16)
        packed[:, :, sea] = -32767
        data[name] = xr.Variable(("time", "lat", "lon"), packed, attrs={
            "units": "K", "standard_name": "air_temperature", "scale_factor": 0.01,
            "add_offset": 273.15, "_FillValue": np.int16(-32767)})
    return xr.Dataset(data, coords={"time": times,
                                    "lat": ("lat", lat, {"units": "degrees_north"}),
                                    "lon": ("lon", lon, {"units": "degrees_east"})})


def local_cluster(workers):
    """One worker process with `workers` threads beside the scheduler: the rebuild lets go of
    Python's lock, so threads rebuild side by side."""
    from dask.distributed import LocalCluster
    return LocalCluster(n_workers=1, threads_per_worker=workers, processes=False,
                        dashboard_address=None)


def zarr_available():
    try:
        import zarr  # noqa: F401
        return True
    except ImportError:
        return False


def write(hours, path):
    """Zarr where it is installed, else NetCDF; streamed: each chunk written as its task ends.
    Returns the path written."""
    if zarr_available() and not path.endswith(".nc"):
        if os.path.exists(path):
            shutil.rmtree(path)
        encoding = {hours.name: {"chunks": tuple(c[0] for c in hours.chunks)}}
        hours.to_dataset().to_zarr(path, encoding=encoding, compute=True)
        return path
    if not path.endswith(".nc"):
        path = path.rsplit(".", 1)[0] + ".nc"
    hours.to_dataset().to_netcdf(path, compute=True)
    return path


def read(path, name):
    if path.endswith(".nc"):
        return xr.open_dataset(path, use_cftime=True)[name]
    return xr.open_zarr(path, use_cftime=True)[name]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--input", help="NetCDF (or Zarr) of daily tasmin and tasmax")
    source.add_argument("--synthetic", nargs=3, type=int, metavar=("NLAT", "NLON", "DAYS"),
                        help="a made-up CMIP-like grid instead of --input")
    parser.add_argument("--tmin", default="tasmin", help="the Tmin variable (default tasmin)")
    parser.add_argument("--tmax", default="tasmax", help="the Tmax variable (default tasmax)")
    parser.add_argument("--coefficients",
                        help="NetCDF of the model's month coefficients per cell "
                             "(fit_hourly_coefficients; default: by latitude and season)")
    parser.add_argument("--output", default="hours.zarr", help="Zarr (or .nc) result")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    parser.add_argument("--workers", type=int, default=2,
                        help="threads of the local cluster's worker (default 2)")
    parser.add_argument("--days", type=int, default=30, help="days of a task (default 30)")
    parser.add_argument("--cells", type=int, default=20,
                        help="cells along each of the cells' dimensions in a task (default 20)")
    parser.add_argument("--chill", type=float, default=7.2,
                        help="chill hours: hours at or below this, °C (default 7.2)")
    parser.add_argument("--check", action="store_true",
                        help="compare with a rebuild in this process; exit 1 on any difference")
    options = parser.parse_args(argv)

    if options.input:
        opener = xr.open_zarr if not options.input.endswith(".nc") else xr.open_dataset
        daily = opener(options.input, use_cftime=True)
    else:
        daily = synthetic_cmip(*options.synthetic)
    coefficients = xr.open_dataset(options.coefficients) if options.coefficients else None
    cells = [d for d in daily[options.tmin].dims if d != "time"]
    chunked = daily.chunk({"time": options.days, **{d: options.cells for d in cells}})

    from dask.distributed import Client
    cluster = None if options.scheduler else local_cluster(options.workers)
    client = Client(options.scheduler or cluster)
    try:
        started = time.perf_counter()
        hours = diurnal_temp.hourly_dataset(chunked[options.tmin], chunked[options.tmax],
                                            coefficients=coefficients).rename("tas")
        written = write(hours, options.output)
        seconds = time.perf_counter() - started
        chill = diurnal_temp.hours_in_range(chunked[options.tmin], chunked[options.tmax],
                                            high=options.chill, coefficients=coefficients)
        chill_map = chill.sum("time", min_count=1).compute()
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    values = int(np.prod(hours.shape))
    print(f"{values} hours in {seconds:.3f} s ({seconds / values * 1e9:.0f} ns an hour); "
          f"written to {written}")
    land = chill_map.notnull()
    print(f"chill hours (≤ {options.chill:g} °C) over the record: mean "
          f"{float(chill_map.where(land).mean()):.1f} over {int(land.sum())} cells")

    if options.check:
        whole = daily.load()
        serial = diurnal_temp.hourly_dataset(whole[options.tmin], whole[options.tmax],
                                             coefficients=coefficients)
        stored = read(written, "tas").transpose(*serial.dims)
        if not np.array_equal(stored.values, serial.values, equal_nan=True):
            print("the hours written differ from a rebuild in one process", file=sys.stderr)
            return 1
        by_day = serial.values.reshape(-1, 24, *serial.shape[1:]) - 273.15
        expected = np.where(np.isnan(by_day[:, 0]), np.nan, (by_day <= options.chill).sum(1))
        if not np.array_equal(np.nansum(expected, 0) * np.where(land, 1, np.nan),
                              chill_map.values, equal_nan=True):
            print("the chill hours differ from those of the hours", file=sys.stderr)
            return 1
        print("the same as a rebuild in one process")
    return 0


if __name__ == "__main__":
    sys.exit(main())
