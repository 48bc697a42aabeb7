#!/usr/bin/python3
"""fit_many's cost: the least-squares fit with a free kNight, 24 hourly bins, a 10-minute step,
per cell on one thread and the speed-up of two threads over one, with one clock for the grid
(UTC) and with a clock per cell (each cell's own offset, as with local clocks). Reports figures
(median of --repeat runs); run by hand with the package on PYTHONPATH (build/python):

    PYTHONPATH=build/python bench/fit_many_bench.py --cells 20000

Each thread computes the sun's course of each month once (57 solar positions, some 20 µs) and
sees it from every cell's place and clock: a clock per cell costs no more suns than one clock.
"""

import argparse
import os
import statistics
import time

import numpy as np

import diurnal_temp


def grid(cells, seed=1):
    """`cells` plausible days at places spread over the mid-latitudes, every month, on the
    clock of each cell's own time zone (its longitude / 15, to a quarter of an hour)."""
    rng = np.random.default_rng(seed)
    hours = np.arange(24.0)
    latitude = rng.uniform(-55, 65, cells)
    longitude = rng.uniform(-180, 180, cells)
    month = rng.integers(1, 13, cells)
    mean = rng.uniform(-10, 25, cells)[:, None]
    swing = rng.uniform(2, 8, cells)[:, None]
    zone = np.clip(np.round(longitude / 15 * 4) / 4, -14, 14)

    def days(offset):
        """The cells' days at the clock hours of UTC + offset: warmest at 15 h solar time."""
        solar = (hours[None, :] - offset[:, None] + longitude[:, None] / 15) % 24
        return mean + swing * np.cos((solar - 15) / 24 * 2 * np.pi)

    return {"one": days(np.zeros(cells)), "per cell": days(zone)}, hours, latitude, longitude, \
        month, zone


def seconds(threads, data, clock, repeat):
    """Median wall time and processor time (all threads) of a run."""
    observed, hours, latitude, longitude, month, zone = data
    offset = zone if clock == "per cell" else 0.0
    observed = observed[clock]  # the same days, on the clock of the run
    wall, processor = [], []
    for _ in range(repeat):
        started, used = time.perf_counter(), time.process_time()
        diurnal_temp.fit_many(observed, hours, latitude=latitude, longitude=longitude,
                              month=month, utc_offset=offset, free_knight=True,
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
    per_cell = 1e6 / options.cells
    print(f"fit_many, least squares, free kNight, 24 bins, step 10 min, {options.cells} cells")
    one_clock = None
    for clock in ["one", "per cell"]:
        one, one_cpu = seconds(1, data, clock, options.repeat)
        two, two_cpu = seconds(2, data, clock, options.repeat)
        print(f" clock {clock}:")
        print(f"  1 thread : {one * per_cell:8.1f} µs per cell, processor "
              f"{one_cpu * per_cell:.1f} µs")
        print(f"  2 threads: {two * per_cell:8.1f} µs per cell, processor "
              f"{two_cpu * per_cell:.1f} µs, speed-up {one / two:.2f}×")
        if one_clock is None:
            one_clock = one_cpu
        else:
            print(f"  a clock per cell costs {one_cpu / one_clock:.2f}× one clock "
                  f"(processor time, one thread)")
    # On a machine busy with other work the wall times say little: compare the processor times.
    print(f"  load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
