#!/usr/bin/python3
"""fit_many's cost: the least-squares fit with a free kNight, 24 hourly bins, a 10-minute step,
per cell on one thread, and the speed-up of two threads over one. Reports figures (median of
--repeat runs); run by hand with the module on PYTHONPATH (build/python):

    PYTHONPATH=build/python bench/fit_many_bench.py --cells 20000

The twelve or so suns a grid shares (one per month and clock) are computed once, one at a time,
before their first cells: some 12 ms in all, which weighs on the speed-up of a small grid.
"""

import argparse
import os
import statistics
import time

import numpy as np

import diurnal_temp


def grid(cells, seed=1):
    """`cells` plausible days at places spread over the mid-latitudes, every month."""
    rng = np.random.default_rng(seed)
    hours = np.arange(24.0)
    latitude = rng.uniform(-55, 65, cells)
    longitude = rng.uniform(-180, 180, cells)
    month = rng.integers(1, 13, cells)
    mean = rng.uniform(-10, 25, cells)[:, None]
    swing = rng.uniform(2, 8, cells)[:, None]
    local = (hours[None, :] + longitude[:, None] / 15) % 24
    observed = mean + swing * np.cos((local - 15) / 24 * 2 * np.pi)
    return observed, hours, latitude, longitude, month


def seconds(threads, data, repeat):
    """Median wall time and processor time (all threads) of a run."""
    observed, hours, latitude, longitude, month = data
    wall, processor = [], []
    for _ in range(repeat):
        started, used = time.perf_counter(), time.process_time()
        diurnal_temp.fit_many(observed, hours, latitude, longitude, month, free_knight=True,
                              step_minutes=10, threads=threads)
        wall.append(time.perf_counter() - started)
        processor.append(time.process_time() - used)
    return statistics.median(wall), statistics.median(processor)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cells", type=int, default=20000)
    parser.add_argument("--repeat", type=int, default=5)
    options = parser.parse_args()
    data = grid(options.cells)
    one, one_cpu = seconds(1, data, options.repeat)
    two, two_cpu = seconds(2, data, options.repeat)
    per_cell = 1e6 / options.cells
    print(f"fit_many, least squares, free kNight, 24 bins, step 10 min, {options.cells} cells")
    print(f"  1 thread : {one * per_cell:8.1f} µs per cell, processor {one_cpu * per_cell:.1f} µs")
    print(f"  2 threads: {two * per_cell:8.1f} µs per cell, processor {two_cpu * per_cell:.1f} µs, "
          f"speed-up {one / two:.2f}×")
    # On a machine busy with other work the wall times say little: compare the processor times.
    print(f"  load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
