"""Fixtures shared by the module's tests: the command line, the stations of the test data and a
small synthetic record written for each test that needs one."""

import json
import math
import os
import subprocess

import pytest

CLI = os.environ.get("DIURNAL_CLI", "diurnal-temp-cli")
DATA = os.path.abspath(os.environ.get("DIURNAL_TEST_DATA", os.path.join(os.path.dirname(__file__), "..", "..",
                                                        "tests", "data")))


def run_cli(*args, check=True):
    """Runs the command line; returns (status, stdout, stderr)."""
    done = subprocess.run([CLI, *map(str, args)], capture_output=True, text=True)
    if check and done.returncode != 0:
        raise AssertionError(f"{args}: exit {done.returncode}: {done.stderr}")
    return done.returncode, done.stdout, done.stderr


def cli_lines(*args):
    return [json.loads(line) for line in run_cli(*args)[1].splitlines()]


@pytest.fixture
def months_station():
    return os.path.join(DATA, "station", "months_station.json")


def write_record(path, months=(1, 7), mean=(-6.0, 18.0), amplitude=(3.0, 6.0), peak=15):
    """An hourly record of two weeks in each month: a sine day around the month's mean, warmest
    at `peak` h, with a little day-to-day change so that bins are means of different values."""
    with open(path, "w", encoding="utf-8") as out:
        out.write("date,temperature\n")
        for month, centre, swing in zip(months, mean, amplitude):
            for day in range(1, 15):
                for hour in range(24):
                    value = centre + swing * math.cos((hour - peak) / 24 * 2 * math.pi) + \
                        0.1 * (day % 3)
                    out.write(f"2012-{month:02d}-{day:02d}T{hour:02d}:00,{value:.2f}\n")


@pytest.fixture
def record(tmp_path):
    path = tmp_path / "hourly.csv"
    write_record(path)
    return str(path)


@pytest.fixture
def station_file(tmp_path, record):
    """The synthetic record as a station file, at 52° N, 13° E, an hour ahead of UTC."""
    path = tmp_path / "synthetic.json"
    path.write_text(json.dumps({
        "name": "Синтетическая, 52° с. ш.", "latitude": 52.0, "longitude": 13.0,
        "utc_offset": 1, "observations": "hourly.csv", "time_column": "date",
        "temperature_column": "temperature", "bin_minutes": 60, "min_count": 3, "kNight": 3,
    }, ensure_ascii=False), encoding="utf-8")
    return str(path)
