#!/usr/bin/python3
"""How soon the Python package hears Ctrl+C: for each long call, the time from a SIGINT to the
KeyboardInterrupt (in the main thread), and on Dask, to the end of the fits that were running on
the scheduler's worker threads. Reports figures (median and largest of --repeat runs); run by
hand against a build tree:

    PYTHONPATH=build/python bench/ctrl_c_bench.py tests/data/station/months_station.json
"""

import argparse
import signal
import statistics
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import diurnal_temp as dt


def calls(station):
    hours = np.arange(24.0)
    day = 15 + 5 * np.cos((hours - 15) / 24 * 2 * np.pi)
    return {
        "fit_many, fine step": lambda: dt.fit_many(
            np.tile(day, (100, 1)), hours, latitude=50.0, longitude=10.0, month=7,
            free_knight=True, step_minutes=0.001, threads=1),
        "fit auto, fine step": lambda: dt.fit(station, 7, method="auto", step_minutes=0.002),
        "fit extended, fine step": lambda: dt.fit(station, 7, model="extended",
                                                  step_minutes=0.001),
        "model_day, finest step": lambda: dt.model_day(50, 10, "2005-07-15", k_day=80,
                                                       t_ground=15, k_night=3,
                                                       step_minutes=1e-4),
    }


def main_thread_latency(call, after):
    sent = []

    def interrupt():
        sent.append(time.perf_counter())
        signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)

    timer = threading.Timer(after, interrupt)
    timer.start()
    try:
        call()
    except KeyboardInterrupt:
        return time.perf_counter() - sent[0]
    finally:
        timer.cancel()
    return float("nan")  # finished before the interrupt


def dask_latency(after):
    """From the SIGINT to the end of every fit running on the threaded scheduler's workers."""
    import xarray as xr
    hours = np.arange(24.0)
    grid = xr.DataArray(15 + 5 * np.cos((hours - 15) / 24 * 2 * np.pi) + np.zeros((8, 4, 24)),
                        dims=("lat", "lon", "hour"),
                        coords={"lat": np.linspace(10, 60, 8), "lon": np.arange(4.0),
                                "hour": hours})
    lazy = dt.fit_dataset(grid.chunk({"lat": 1}), month=7, free_knight=True, step_minutes=0.001)
    pool = ThreadPoolExecutor(2)
    sent = []

    def interrupt():
        sent.append(time.perf_counter())
        signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)

    timer = threading.Timer(after, interrupt)
    timer.start()
    try:
        lazy.compute(scheduler="threads", pool=pool)
    except KeyboardInterrupt:
        pass
    finally:
        timer.cancel()
        pool.shutdown(wait=True)
    return time.perf_counter() - sent[0] if sent else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("station", help="a station file")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--after", type=float, default=0.3, help="seconds before the SIGINT")
    options = parser.parse_args()
    station = dt.Station.load(options.station)
    rows = [(name, [main_thread_latency(call, options.after) for _ in range(options.repeat)])
            for name, call in calls(station).items()]
    rows.append(("Dask compute, worker fits ended",
                 [dask_latency(options.after) for _ in range(options.repeat)]))
    for name, seconds in rows:
        print(f"{name:34s} median {statistics.median(seconds) * 1000:7.1f} ms, "
              f"largest {max(seconds) * 1000:7.1f} ms")


if __name__ == "__main__":
    main()
