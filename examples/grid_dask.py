#!/usr/bin/python3
"""Fits the diurnal temperature model to every cell of a gridded month × hour climatology, cell by
cell on a Dask cluster.

The climatology is a variable (default "T", K or °C as its units say) with the dimensions hour,
month and the cells' (latitude and longitude under any name diurnal_temp.fit_dataset finds, or
more): for each cell and calendar month the mean temperature at each clock hour (UTC +
--utc-offset). Each
chunk of cells goes to a Dask worker: diurnal_temp.fit_dataset runs lazily on the chunked
climatology (the least-squares fit, kDay and TGround, with --free-knight kNight too; the sun of
each cell is the sun of a station there on the 15th of the month). The result has the cells'
dimensions and coordinates, the variables kDay, TGround, kNight, T0, Rms, MaxDev, status
(diurnal_temp.STATUS, with CF flag_values and flag_meanings) and bins, their units, and the
fit's provenance in its attributes. The local cluster is one worker process with --workers
threads (the fits let go of Python's lock, so threads fit side by side), or with --processes a
worker process a thread.

    grid_dask.py --input climatology.nc --output fitted.nc            # a local cluster
    grid_dask.py --input climatology.nc --scheduler tcp://host:8786   # any Dask cluster
    grid_dask.py --synthetic 30 40 --workers 2 --check                # no input: a made-up grid

The result is written as NetCDF when netCDF4 or scipy is there to write it, else as .npz (numpy's
archive of the arrays and the coordinates). --check fits the same grid again with fit_many in
this process and exits with 1 unless every number is the same.
"""

import argparse
import sys
import time

import numpy as np
import xarray as xr

import diurnal_temp

RESULTS = ["kDay", "TGround", "kNight", "T0", "Rms", "MaxDev", "status", "bins"]
# Tasks per worker thread by default: two, so that the threads end together on cells of like
# cost while the scheduler's own work (a few milliseconds a task on a small machine, for the task
# and for each of its eight results, and a round trip each time a worker asks for more) stays
# small beside the fitting; more where a task would otherwise hold more than CELLS_PER_TASK cells
# (some 50 MB of hourly means in, 16 MB of results out).
TASKS_PER_WORKER = 2
CELLS_PER_TASK = 250_000


def default_chunks(temperature, workers):
    """Cells of a task along each of the cells' dimensions (hours and months whole): the grid
    cut along its longest dimensions into at least TASKS_PER_WORKER tasks a worker thread
    (`workers`: the cluster's threads), of equal size as far as the sizes divide."""
    sizes = {dim: size for dim, size in temperature.sizes.items() if dim not in ("hour", "month")}
    cells = int(np.prod(list(sizes.values()))) * temperature.sizes.get("month", 1)
    tasks = max(TASKS_PER_WORKER * max(workers, 1), int(np.ceil(cells / CELLS_PER_TASK)))
    chunks = dict(sizes)
    for dim in sorted(sizes, key=sizes.get, reverse=True):
        if tasks <= 1:
            break
        chunks[dim] = int(np.ceil(sizes[dim] / min(sizes[dim], tasks)))
        tasks = int(np.ceil(tasks / np.ceil(sizes[dim] / chunks[dim])))
    return chunks


def local_cluster(workers, processes=False):
    """A Dask cluster on this machine with `workers` threads: by default all in one worker
    process beside this one's scheduler (the fits let go of Python's lock while they run, so
    threads fit in parallel and the chunks are not copied between processes); with `processes`,
    a worker process a thread."""
    from dask.distributed import LocalCluster
    if processes:
        return LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                            dashboard_address=None)
    return LocalCluster(n_workers=1, threads_per_worker=workers, processes=False,
                        dashboard_address=None)


def synthetic_grid(nlat, nlon, hours=24):
    """A climatology that looks like one: warmer towards the equator and in the local summer, a
    day that peaks in the early afternoon of the local clock, larger over land-like cells."""
    lat = np.linspace(-60.0, 70.0, nlat)
    lon = np.linspace(-170.0, 170.0, nlon)
    month = np.arange(1, 13)
    hour = np.arange(hours) * 24.0 / hours
    la, lo, mo, ho = np.meshgrid(lat, lon, month, hour, indexing="ij")
    season = np.cos((mo - 7) / 12 * 2 * np.pi) * np.sign(la)
    mean = 27 - 0.35 * np.abs(la) + 0.15 * np.abs(la) * season
    swing = 3 + 2 * np.abs(np.sin(np.radians(lo)))
    local = (ho + lo / 15.0) % 24  # the sun's own clock: UTC hours plus the longitude
    values = mean + swing * np.cos((local - 15) / 24 * 2 * np.pi)
    return xr.DataArray(values, dims=("lat", "lon", "month", "hour"),
                        coords={"lat": lat, "lon": lon, "month": month, "hour": hour},
                        name="T", attrs={"units": "degC"})


def fit_grid(temperature, options):
    """The lazy result of fitting every cell: fit_dataset on the (chunked) climatology, a
    Dataset of (lat, lon, month) Dask arrays, each chunk of cells a task."""
    return diurnal_temp.fit_dataset(temperature, hour_dim="hour", month="month",
                                    clock=options.utc_offset, k_night=options.k_night,
                                    free_knight=options.free_knight,
                                    step_minutes=options.step)


def serial_fit(temperature, options):
    """The same grid fitted in this process in one go (fit_many on every cell), for --check."""
    return fit_grid(temperature.compute(), options)


def netcdf_engine():
    for module, engine in [("netCDF4", "netcdf4"), ("scipy", "scipy")]:
        try:
            __import__(module)
            return engine
        except ImportError:
            pass
    return None


def write(result, path):
    """NetCDF where it can be written, else .npz; returns the path written."""
    engine = netcdf_engine()
    if engine and not path.endswith(".npz"):
        result.to_netcdf(path, engine=engine)
        return path
    if not path.endswith(".npz"):
        path = path.rsplit(".", 1)[0] + ".npz"
    arrays = {name: result[name].values for name in result.data_vars}
    arrays.update({name: result[name].values for name in result.coords})
    np.savez(path, **arrays)
    return path


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--input", help="NetCDF climatology with dimensions hour and month "
                                        "and the cells' (latitude and longitude by any name)")
    source.add_argument("--synthetic", nargs=2, type=int, metavar=("NLAT", "NLON"),
                        help="a made-up grid of NLAT × NLON cells instead of --input")
    parser.add_argument("--variable", default="T", help="the temperature variable (default T)")
    parser.add_argument("--output", default="fitted.nc", help="NetCDF (or .npz) result file")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler "
                                            "(default: a local cluster)")
    parser.add_argument("--workers", type=int, default=2,
                        help="threads of the local cluster's worker (default 2)")
    parser.add_argument("--processes", action="store_true",
                        help="a worker process a thread in the local cluster instead of one "
                             "worker process with --workers threads")
    parser.add_argument("--chunk", type=int,
                        help=f"cells along each of the cells' dimensions in one task (default: "
                             f"the grid in {TASKS_PER_WORKER} tasks a worker thread or more, cut "
                             f"along its longest dimension)")
    parser.add_argument("--utc-offset", type=float, default=0.0,
                        help="hours by which the climatology's clock is ahead of UTC")
    parser.add_argument("--k-night", type=float, default=3.0, help="kNight, 1/day (default 3)")
    parser.add_argument("--free-knight", action="store_true", help="fit kNight too")
    parser.add_argument("--step", type=float, default=10.0, help="step in minutes (default 10)")
    parser.add_argument("--check", action="store_true",
                        help="compare with fit_many in this process; exit 1 on any difference")
    options = parser.parse_args(argv)

    if options.input:
        temperature = xr.open_dataset(options.input)[options.variable]
    else:
        temperature = synthetic_grid(*options.synthetic)
    from dask.distributed import Client
    if options.scheduler:
        client = Client(options.scheduler)
        cluster = None
    else:
        cluster = local_cluster(options.workers, options.processes)
        client = Client(cluster)
    workers = sum(w["nthreads"] for w in client.scheduler_info()["workers"].values())
    # Chunks of cells along every dimension but the hours and months: a task fits whole days.
    chunks = default_chunks(temperature, workers)
    if options.chunk:
        chunks = {dim: options.chunk for dim in chunks}
    chunked = temperature.chunk(dict(chunks, **{dim: -1 for dim in ("hour", "month")
                                                if dim in temperature.dims}))
    try:
        started = time.perf_counter()
        result = fit_grid(chunked, options).compute()
        seconds = time.perf_counter() - started
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    cells = int(np.prod(result["kDay"].shape))
    written = write(result, options.output)
    fitted = int((result["status"] == diurnal_temp.STATUS["FITTED"]).sum())
    print(f"{cells} cells ({fitted} fitted) in {seconds:.3f} s: "
          f"{seconds / cells * 1e6:.1f} µs per cell; written to {written}")

    if options.check:
        serial = serial_fit(temperature, options)
        for name in RESULTS:
            if not np.array_equal(result[name].values, serial[name].values, equal_nan=True):
                print(f"{name} differs from fit_many in one process", file=sys.stderr)
                return 1
        print("the same as fit_many in one process")
    return 0


if __name__ == "__main__":
    sys.exit(main())
