#!/usr/bin/python3
"""What a grid's rebuild of hours from daily extremes costs: hourly_dataset (the model, one thread)
on a grid of cells × a year of days against a plain numpy vectorised Parton–Logan over the same
cells and days (the cost a researcher pays for the simplest shape); two threads against one; Dask
at the example's default chunks (examples/hourly_grid.py) on a local cluster against the rebuild
in this process on as many threads; and the peak memory of a streamed write to Zarr (NetCDF
without Zarr) against one chunk's output. Reports figures, medians of --repeat runs; checks
nothing. Run by hand with the package on PYTHONPATH:

    PYTHONPATH=build/python bench/hourly_grid_bench.py --grid 40 40 --days 365
"""

import argparse
import os
import statistics
import sys
import tempfile
import time
import tracemalloc

import numpy as np
import xarray as xr

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "examples"))
import hourly_grid  # noqa: E402
import diurnal_temp  # noqa: E402


def parton_logan_numpy(tmin, tmax, lat, doy):
    """Parton & Logan 1981 (air at 150 cm: a = 1.86, b = 2.20, c = −0.17 h) over days × cells,
    vectorised with numpy; the day length from the sun's declination by the usual formula. The
    night falls toward the next day's Tmin."""
    a, b, c = 1.86, 2.20, -0.17
    declination = np.radians(23.45) * np.sin(2 * np.pi * (284 + doy) / 365)[:, None]
    cos_h = np.clip(-np.tan(np.radians(lat))[None, :] * np.tan(declination), -1, 1)
    length = np.clip(2 * np.degrees(np.arccos(cos_h)) / 15, 5, 21)
    sunrise = 12 - length / 2
    sunset = 12 + length / 2
    tmin_next = np.concatenate([tmin[1:], tmin[-1:]])
    hours = np.arange(24.0)[None, None, :]
    sunrise, sunset, length = sunrise[..., None], sunset[..., None], length[..., None]
    low, high, low_next = tmin[..., None], tmax[..., None], tmin_next[..., None]
    day = low + (high - low) * np.sin(np.pi * (hours - sunrise - c) / (length + 2 * a))
    at_sunset = low + (high - low) * np.sin(np.pi * (length - c) / (length + 2 * a))
    since = np.where(hours >= sunset, hours - sunset, hours + 24 - sunset)
    night = low_next + (at_sunset - low_next) * np.exp(-b * since / (24 - length))
    return np.where((hours >= sunrise + c) & (hours <= sunset), day, night)


def grid(nlat, nlon, days):
    lat = np.linspace(-60.0, 70.0, nlat)
    lon = np.linspace(0.0, 360.0, nlon, endpoint=False)
    rng = np.random.default_rng(2)
    doy = np.arange(days)
    mean = 15 - 0.3 * np.abs(lat)[None, :, None] + 8 * np.cos(
        2 * np.pi * (doy[:, None, None] - 196) / 365) * np.sign(lat)[None, :, None]
    mean = mean + np.zeros((1, 1, nlon))
    span = 4 + 6 * rng.random((days, nlat, nlon))
    coords = {"time": np.datetime64("2001-01-01") + doy.astype("timedelta64[D]"), "lat": lat,
              "lon": lon}
    make = lambda values: xr.DataArray(values, dims=("time", "lat", "lon"), coords=coords,
                                       attrs={"units": "degC"})
    return make(mean - span / 2), make(mean + span / 2)


def median_seconds(work, repeat):
    times = []
    for _ in range(repeat):
        started = time.perf_counter()
        work()
        times.append(time.perf_counter() - started)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--grid", nargs=2, type=int, default=[40, 40], metavar=("NLAT", "NLON"))
    parser.add_argument("--days", type=int, default=365)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--years", type=int, default=10,
                        help="also the model against numpy over this many years of fewer cells "
                             "(a day's sun and response are made once for each month and day of "
                             "a cell and reused over the years; 0: not)")
    options = parser.parse_args()
    tmin, tmax = grid(*options.grid, options.days)
    cells = options.grid[0] * options.grid[1]
    hours = cells * options.days * 24

    one = median_seconds(lambda: diurnal_temp.hourly_dataset(tmin, tmax, threads=1),
                         options.repeat)
    two = median_seconds(lambda: diurnal_temp.hourly_dataset(tmin, tmax, threads=2),
                         options.repeat)
    lat = np.repeat(tmin["lat"].values, options.grid[1])
    low = tmin.values.reshape(options.days, cells)
    high = tmax.values.reshape(options.days, cells)
    doy = np.arange(options.days) + 1.0
    numpy_pl = median_seconds(lambda: parton_logan_numpy(low, high, lat, doy), options.repeat)
    print(f"{options.grid[0]}×{options.grid[1]} cells × {options.days} days = {hours} hours")
    print(f"model, 1 thread:            {one:.3f} s ({one / hours * 1e9:.0f} ns an hour)")
    print(f"numpy Parton–Logan:         {numpy_pl:.3f} s ({numpy_pl / hours * 1e9:.0f} ns an "
          f"hour); model / numpy = {one / numpy_pl:.2f} (goal ≤ 0.25)")
    print(f"model, 2 threads:           {two:.3f} s; speed-up {one / two:.2f}× (goal ≥ 1.8)")
    if options.years:
        side = max(options.grid[0] // 4, 1)
        days = 365 * options.years
        low_y, high_y = grid(side, side, days)
        model_y = median_seconds(lambda: diurnal_temp.hourly_dataset(low_y, high_y, threads=1),
                                 options.repeat)
        lat_y = np.repeat(low_y["lat"].values, side)
        numpy_y = median_seconds(lambda: parton_logan_numpy(
            low_y.values.reshape(days, -1), high_y.values.reshape(days, -1), lat_y,
            np.arange(days) % 365 + 1.0), options.repeat)
        print(f"{side}×{side} cells × {options.years} years: model {model_y:.3f} s, numpy "
              f"Parton–Logan {numpy_y:.3f} s; model / numpy = {model_y / numpy_y:.2f}")

    # Dask at the example's default chunks on its local cluster against threads in process.
    from dask.distributed import Client
    cluster = hourly_grid.local_cluster(2)
    client = Client(cluster)
    try:
        chunks = {"time": 30, "lat": 20, "lon": 20}
        lazy = lambda: diurnal_temp.hourly_dataset(tmin.chunk(chunks), tmax.chunk(chunks))
        lazy().compute()
        dask = median_seconds(lambda: lazy().compute(), options.repeat)
    finally:
        client.close()
        cluster.close()
    print(f"Dask, default chunks:       {dask:.3f} s; over 2 threads in process "
          f"{(dask / two - 1) * 100:+.0f} % (goal ≤ 20 %)")

    # The streamed write's peak memory (numpy's buffers are traced; the daily input, in memory
    # beforehand, is not counted) against a chunk's output, at the example's default chunks, one
    # task at a time and two.
    import dask
    chunks = {"time": 30, "lat": 20, "lon": 20}
    chunk_bytes = 30 * 24 * 20 * 20 * 8
    with tempfile.TemporaryDirectory() as directory:  # the writer's imports, not counted
        small = {"time": 2, "lat": 2, "lon": 2}
        hourly_grid.write(diurnal_temp.hourly_dataset(
            tmin[:2, :2, :2].chunk(small), tmax[:2, :2, :2].chunk(small)).rename("tas"),
            os.path.join(directory, "warm.zarr"))
    for threads in (1, 2):
        with tempfile.TemporaryDirectory() as directory, dask.config.set(scheduler="threads",
                                                                         num_workers=threads):
            hours_lazy = diurnal_temp.hourly_dataset(tmin.chunk(chunks), tmax.chunk(chunks))
            tracemalloc.start()
            hourly_grid.write(hours_lazy.rename("tas"), os.path.join(directory, "hours.zarr"))
            peak = tracemalloc.get_traced_memory()[1]
            tracemalloc.stop()
        print(f"streamed write, {threads} thread(s): peak {peak / 1e6:.1f} MB traced for "
              f"{hours * 8 / 1e6:.0f} MB of hours: {peak / chunk_bytes:.1f} chunks' output of "
              f"{chunk_bytes / 1e6:.2f} MB (goal ≤ 3)")


if __name__ == "__main__":
    main()
