#!/usr/bin/python3
"""What Dask adds per cell: examples/grid_dask.py's fit of a synthetic grid on a local cluster
against fit_many on the same cells in one process on as many threads as the cluster has
workers. Reports figures; run by hand with the module on PYTHONPATH:

    PYTHONPATH=build/python bench/dask_overhead_bench.py --grid 40 60 --workers 2
"""

import argparse
import os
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
    parser.add_argument("--chunk", type=int, default=10)
    options = parser.parse_args()
    fit = grid_dask.argparse.Namespace(utc_offset=0.0, k_night=3.0, free_knight=True, step=10.0)
    temperature = grid_dask.synthetic_grid(*options.grid)
    cells = int(np.prod(temperature.shape[:3]))

    started = time.perf_counter()
    latitude, longitude, month = grid_dask.xr.broadcast(temperature["lat"], temperature["lon"],
                                                        temperature["month"])
    diurnal_temp.fit_many(temperature.values, temperature["hour"].values, latitude.values,
                          longitude.values, month.values, free_knight=True,
                          threads=options.workers)
    direct = time.perf_counter() - started

    from dask.distributed import Client, LocalCluster
    with LocalCluster(n_workers=options.workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster):
        chunked = temperature.chunk({"lat": options.chunk, "lon": options.chunk})
        started = time.perf_counter()
        grid_dask.fit_grid(chunked, fit).compute()
        dask = time.perf_counter() - started

    print(f"{cells} cells (24 bins, least squares, free kNight), {options.workers} workers, "
          f"chunks of {options.chunk}×{options.chunk}×12 cells")
    print(f"  fit_many, {options.workers} threads: {direct / cells * 1e6:8.1f} µs per cell")
    print(f"  Dask local cluster  : {dask / cells * 1e6:8.1f} µs per cell, overhead "
          f"{(dask - direct) / cells * 1e6:.1f} µs per cell")


if __name__ == "__main__":
    main()
