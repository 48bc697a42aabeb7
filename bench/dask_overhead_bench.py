#!/usr/bin/python3
"""What Dask adds: examples/grid_dask.py's fit (fit_dataset on the chunked climatology) of a
synthetic grid on a local cluster against fit_many on the same cells in one process on as many
threads as the cluster has workers. Reports figures (median of --repeat runs, the cluster started
and its workers' imports done beforehand); run by hand with the package on PYTHONPATH:

    PYTHONPATH=build/python bench/dask_overhead_bench.py --grid 40 60 --workers 2
"""

import argparse
import os
import statistics
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "examples"))
import grid_dask  # noqa: E402
import diurnal_temp  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--grid", nargs=2, type=int, default=[40, 60], metavar=("NLAT", "NLON"))
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--chunk", type=int,
                        help="cells along lat and lon of a task (default: the example's chunks)")
    parser.add_argument("--repeat", type=int, default=3)
    options = parser.parse_args()
    fit = grid_dask.argparse.Namespace(utc_offset=0.0, k_night=3.0, free_knight=True, step=10.0)
    temperature = grid_dask.synthetic_grid(*options.grid)
    chunks = grid_dask.default_chunks(temperature, options.workers)
    if options.chunk:
        chunks = {dim: options.chunk for dim in chunks}
    cells = int(np.prod(temperature.shape[:3]))
    latitude, longitude, month = grid_dask.xr.broadcast(temperature["lat"], temperature["lon"],
                                                        temperature["month"])

    def in_process():
        diurnal_temp.fit_many(temperature.values, temperature["hour"].values,
                              latitude=latitude.values, longitude=longitude.values,
                              month=month.values, free_knight=True, threads=options.workers)

    def timed(work):
        times = []
        for _ in range(options.repeat):
            started = time.perf_counter()
            work()
            times.append(time.perf_counter() - started)
        return statistics.median(times)

    direct = timed(in_process)
    from dask.distributed import Client, LocalCluster
    with LocalCluster(n_workers=options.workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        client.run(lambda: __import__("diurnal_temp"))
        chunked = temperature.chunk(chunks)
        dask = timed(lambda: grid_dask.fit_grid(chunked, fit).compute())

    tasks = int(np.prod([-(-temperature.sizes[dim] // chunk) for dim, chunk in chunks.items()]))
    print(f"{cells} cells (24 bins, least squares, free kNight), {options.workers} workers, "
          f"chunks of {'×'.join(str(chunk) for chunk in chunks.values())}×12 cells "
          f"({tasks} tasks)")
    print(f"  fit_many, {options.workers} threads: {direct / cells * 1e6:8.1f} µs per cell")
    print(f"  fit_dataset on Dask : {dask / cells * 1e6:8.1f} µs per cell, overhead "
          f"{(dask - direct) / cells * 1e6:.1f} µs per cell ({(dask / direct - 1) * 100:.0f} %)")
    print(f"  load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
