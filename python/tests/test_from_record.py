"""Station.from_record takes what the record's head states, as diurnal-temp-cli station --record
does, and reads the paths among its keys as a station file beside the record reads them."""

import json
import os
import pathlib
import subprocess

import numpy as np
import pytest

import diurnal_temp as dt

SAMPLES = pathlib.Path(__file__).resolve().parents[2] / "samples"
MANAUS = SAMPLES / "manaus" / "INMET_N_AM_A101_MANAUS_01-01-2019_A_31-12-2019.CSV.gz"
RENO = SAMPLES / "reno" / "reno-2021-2022.csv.gz"
RENO_PLACE = dict(latitude=39.484, longitude=-119.771, utc_offset=-8)


def test_place_and_name_from_the_head():
    station = dt.Station.from_record(MANAUS, utc_offset=-4)
    assert (station.name, station.latitude, station.longitude) == (
        "MANAUS", -3.10361111, -60.01555555)
    # The same months as the command line's station of the same record.
    written = dt.Station.load(SAMPLES / "manaus" / "manaus.json")
    for month in (1, 7):
        np.testing.assert_array_equal(station.observed(month), written.observed(month))


def test_keywords_before_the_head():
    station = dt.Station.from_record(MANAUS, utc_offset=-4, latitude=-3.1, name="Manaus")
    assert (station.name, station.latitude, station.longitude) == ("Manaus", -3.1, -60.01555555)


def test_a_head_without_a_place_needs_it_given():
    with pytest.raises(dt.StationError, match="latitude"):
        dt.Station.from_record(RENO, utc_offset=-8)


def test_daily_from_the_records_directory(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    station = dt.Station.from_record(RENO, daily="reno-daily-2021-2022.csv", **RENO_PLACE)
    assert station.name == "reno-2021-2022.csv"
    with pytest.raises(dt.StationError, match=str(SAMPLES / "reno" / "missing.csv")):
        dt.Station.from_record(RENO, daily={"file": "missing.csv"}, **RENO_PLACE)


def test_as_the_command_line(tmp_path):
    cli = os.environ.get("DIURNAL_CLI")
    if not cli:
        pytest.skip("the command line is not given (DIURNAL_CLI)")
    out = subprocess.run([cli, "station", "--record", str(MANAUS), "--utc-offset", "-4"],
                         check=True, capture_output=True, text=True).stdout
    july = json.loads(out.split("\n")[6])
    station = dt.Station.from_record(MANAUS, utc_offset=-4)
    assert july["observed"] == list(station.observed(7))
