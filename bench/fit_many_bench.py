#!/usr/bin/python3
"""fit_many's cost: the least-squares fit with a free kNight, 24 hourly bins, a 10-minute step,
per cell on one thread, and the speed-up of two threads over one. Reports figures (median of
--repeat runs); run by hand with the module on PYTHONPATH (build/python):

    PYTHONPATH=build/python bench/fit_many_bench.py --cells 2000
"""

import argparse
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
    observed, hours, latitude, longitude, month = data
    times = []
    for _ in range(repeat):
        started = time.perf_counter()
        diurnal_temp.fit_many(observed, hours, latitude, longitude, month, free_knight=True,
                              step_minutes=10, threads=threads)
        times.append(time.perf_counter() - started)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cells", type=int, default=2000)
    parser.add_argument("--repeat", type=int, default=5)
    options = parser.parse_args()
    data = grid(options.cells)
    one = seconds(1, data, options.repeat)
    two = seconds(2, data, options.repeat)
    print(f"fit_many, least squares, free kNight, 24 bins, step 10 min, {options.cells} cells")
    print(f"  1 thread : {one / options.cells * 1e6:8.1f} µs per cell")
    print(f"  2 threads: {two / options.cells * 1e6:8.1f} µs per cell, "
          f"speed-up {one / two:.2f}×")


if __name__ == "__main__":
    main()
