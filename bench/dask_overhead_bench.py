#!/usr/bin/python3
"""What Dask adds: examples/grid_dask.py's fit (fit_dataset on the chunked climatology, the
example's default chunks) of a synthetic grid on the example's local cluster, against fit_many on
the same cells in one process on as many threads as the cluster has. Reports figures: the cluster
is started, its workers' imports done and one fit run beforehand, then the two are timed in turn
(--repeat pairs; the machine's own drift falls on both alike) and the medians compared. Run by
hand with the package on PYTHONPATH:

    PYTHONPATH=build/python bench/dask_overhead_bench.py --grid 40 60 --grid 80 120
    PYTHONPATH=build/python bench/dask_overhead_bench.py --processes   # a worker process each
"""

import argparse
import os
import statistics
import sys
import time
import warnings

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "examples"))
import grid_dask  # noqa: E402
import diurnal_temp  # noqa: E402


def measure(client, workers, grid, chunk, repeat):
    fit = grid_dask.argparse.Namespace(utc_offset=0.0, k_night=3.0, free_knight=True, step=10.0)
    temperature = grid_dask.synthetic_grid(*grid)
    chunks = grid_dask.default_chunks(temperature, workers)
    if chunk:
        chunks = {dim: chunk for dim in chunks}
    cells = int(np.prod(temperature.shape[:3]))
    latitude, longitude, month = grid_dask.xr.broadcast(temperature["lat"], temperature["lon"],
                                                        temperature["month"])
    chunked = temperature.chunk(chunks)

    def in_process():
        diurnal_temp.fit_many(temperature.values, temperature["hour"].values,
                              latitude=latitude.values, longitude=longitude.values,
                              month=month.values, free_knight=True, threads=workers)

    def on_dask():
        grid_dask.fit_grid(chunked, fit).compute()

    on_dask()
    direct, dask = [], []
    for _ in range(repeat):
        for work, times in ((in_process, direct), (on_dask, dask)):
            started = time.perf_counter()
            work()
            times.append(time.perf_counter() - started)
    direct, dask = statistics.median(direct), statistics.median(dask)
    tasks = int(np.prod([-(-temperature.sizes[dim] // size) for dim, size in chunks.items()]))
    print(f"{cells} cells, chunks of {'×'.join(str(size) for size in chunks.values())}×12 cells "
          f"({tasks} tasks)")
    print(f"  fit_many, {workers} threads: {direct / cells * 1e6:8.1f} µs per cell")
    print(f"  fit_dataset on Dask : {dask / cells * 1e6:8.1f} µs per cell, overhead "
          f"{(dask - direct) / cells * 1e6:.1f} µs per cell ({(dask / direct - 1) * 100:.0f} %)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--grid", nargs=2, type=int, action="append", metavar=("NLAT", "NLON"),
                        help="a grid of NLAT × NLON cells, twelve months each (may be repeated; "
                             "default 40 × 60 and 80 × 120)")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--processes", action="store_true",
                        help="a worker process a thread, as grid_dask.py --processes")
    parser.add_argument("--chunk", type=int,
                        help="cells along lat and lon of a task (default: the example's chunks)")
    parser.add_argument("--repeat", type=int, default=7)
    options = parser.parse_args()
    # The synthetic grid is in memory, so its chunks travel in the graph; Dask's advice to
    # scatter them is beside the point of a measurement of the example as it stands.
    warnings.filterwarnings("ignore", message="Sending large graph")
    with grid_dask.local_cluster(options.workers, options.processes) as cluster:
        from dask.distributed import Client
        with Client(cluster) as client:
            client.run(lambda: __import__("diurnal_temp"))
            print(f"least squares, free kNight, 24 bins; {options.workers} workers' threads "
                  f"{'in processes of their own' if options.processes else 'in one process'}")
            for grid in options.grid or [[40, 60], [80, 120]]:
                measure(client, options.workers, grid, options.chunk, options.repeat)
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
