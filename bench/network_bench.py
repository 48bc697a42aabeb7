#!/usr/bin/python3
"""diurnal-temp-cli network over 200 station files (one synthetic hourly record of a year, the
stations at different places): the wall time with --jobs 1 and --jobs 2. Reports figures
(median of --repeat runs); run by hand:

    bench/network_bench.py build/cli/diurnal-temp-cli
"""

import argparse
import json
import math
import os
import statistics
import subprocess
import tempfile
import time


def write_network(directory, stations):
    with open(os.path.join(directory, "hourly.csv"), "w") as out:
        out.write("date,temperature\n")
        for day in range(365):
            month = 1 + min(11, day * 12 // 365)
            mday = 1 + day - (month - 1) * 365 // 12
            mean = 8 - 12 * math.cos((day - 15) / 365 * 2 * math.pi)
            for hour in range(24):
                value = mean + 4 * math.cos((hour - 15) / 24 * 2 * math.pi)
                out.write(f"2013-{month:02d}-{min(mday, 28):02d}T{hour:02d}:00,{value:.2f}\n")
    paths = []
    for i in range(stations):
        path = os.path.join(directory, f"station{i:03d}.json")
        with open(path, "w") as out:
            json.dump({"name": f"station {i}", "latitude": 35 + 25 * i / stations,
                       "longitude": -10 + 40 * i / stations, "utc_offset": 1,
                       "observations": "hourly.csv", "time_column": "date",
                       "temperature_column": "temperature"}, out)
        paths.append(path)
    listing = os.path.join(directory, "stations.txt")
    with open(listing, "w") as out:
        out.write("\n".join(paths) + "\n")
    return listing


def seconds(cli, listing, jobs, extra, repeat):
    times = []
    for _ in range(repeat):
        started = time.perf_counter()
        subprocess.run([cli, "network", "--list", listing, "--jobs", str(jobs), *extra,
                        "--output", listing + ".csv"], check=True)
        times.append(time.perf_counter() - started)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("cli")
    parser.add_argument("--stations", type=int, default=200)
    parser.add_argument("--repeat", type=int, default=3)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as directory:
        listing = write_network(directory, options.stations)
        for label, extra in [("least squares, free kNight", ["--free-knight"]),
                             ("automatic fit", ["--method", "auto"])]:
            one = seconds(options.cli, listing, 1, extra, options.repeat)
            two = seconds(options.cli, listing, 2, extra, options.repeat)
            print(f"network, {options.stations} stations, {label}: --jobs 1 {one:.2f} s, "
                  f"--jobs 2 {two:.2f} s, speed-up {one / two:.2f}×")


if __name__ == "__main__":
    main()
