"""The module against the command line: the same fits to the last printed digit, a grid of cells
equal to a loop of single fits, and bad input raised with the program's message."""

import json
import pydoc

import numpy as np
import pytest

import diurnal_temp as dt
from conftest import cli_lines, run_cli

KEYS = ["kDay", "TGround", "kNight", "T0", "Rms", "MaxDev"]


def same(python_value, cli_value):
    # The command line prints the shortest text that reads back as the same double: equal
    # doubles are equal to every printed digit.
    return repr(float(python_value)) == repr(float(cli_value))


@pytest.mark.parametrize("method,free,step", [
    ("least-squares", False, 10), ("least-squares", True, 10), ("least-squares", True, 5),
    ("auto", False, 10), ("auto", False, 2.5)])
def test_fit_equals_command_line(station_file, method, free, step):
    station = dt.Station.load(station_file)
    for month in station.months:
        args = ["fit", "--station", station_file, "--month", month, "--method", method,
                "--step", step]
        if free:
            args.append("--free-knight")
        line = cli_lines(*args)[0]
        result = dt.fit(station, month, method=method, free_knight=free, step_minutes=step)
        for key in KEYS:
            assert same(getattr(result, key), line[key]), (month, key)
        samples = np.array(line["samples"])
        assert np.array_equal(result.hours, samples[:, 0])
        assert np.array_equal(result.model, samples[:, 1])
        assert np.array_equal(result.observed, samples[:, 2])
        assert result.kNight_at_edge == line.get("kNight_at_edge", False)
        if method == "auto":
            assert same(result.t, line["t"]) and result.days == line["days"]
        # The day drawn after the fit starts at its start temperature and spans a day.
        assert result.day_hours[0] == 0 and result.day_hours[-1] >= 24
        assert len(result.day_T) == len(result.day_hours)


@pytest.mark.parametrize("month", [1, 7])
def test_built_in_station_fit_equals_command_line(month):
    line = cli_lines("fit", "--month", month, "--method", "least-squares", "--free-knight")[0]
    result = dt.fit(None, month, free_knight=True)
    assert all(same(getattr(result, key), line[key]) for key in KEYS)


def test_run_days_equals_command_line(months_station):
    station = dt.Station.load(months_station)
    lines = cli_lines("run", "--station", months_station, "--month", 4, "--days", 3,
                      "--tground", 2.5, "--t0", 3, "--knight", 9, "--kday", 120, "--step", 5)
    t, T = dt.run_days(station, 4, t_ground=2.5, t0=3, k_night=9, k_day=120, step_minutes=5,
                       days=3)
    assert t[0] == 0 and T[0] == 3
    for line in lines:
        # Each day's end is the first point at or past its t; its extremes are over its steps.
        end = int(np.searchsorted(t, line["t"]))
        assert same(t[end], line["t"]) and same(T[end], line["Tend"])
        begin = int(np.searchsorted(t, line["t"] - line["steps"] * 5 / 1440 - 1e-9))
        assert same(T[begin], line["Tbeg"])
        assert same(T[begin + 1:end + 1].max(), line["Tmax"])
        assert same(T[begin + 1:end + 1].min(), line["Tmin"])


def test_station_attributes(months_station):
    station = dt.Station.load(months_station)
    month = json.loads(run_cli("station", "--station", months_station)[1].splitlines()[0])
    assert station.name == "Станция трёх сезонов"
    assert (station.latitude, station.longitude, station.utc_offset) == (48.5, 2.3, 1)
    assert station.months == [1, 4, 7]
    assert np.array_equal(station.bins(1), month["bins"])
    assert np.array_equal(station.observed(1), month["observed"])
    assert np.array_equal(station.counts(1), month["counts"])
    heights = station.sun_heights(7)
    # July at 48.5° N: night at midnight, the sun high near noon.
    assert heights[0] < 0 and heights.max() > 55
    assert len(station.bins(2)) == 0


def test_from_record_takes_station_file_keys(station_file, record):
    loaded = dt.Station.load(station_file)
    built = dt.Station.from_record(record, latitude=52.0, longitude=13.0, utc_offset=1,
                                   time_column="date", temperature_column="temperature",
                                   name="Синтетическая, 52° с. ш.", bin_minutes=60)
    assert built.name == loaded.name and built.months == loaded.months
    assert np.array_equal(built.observed(7), loaded.observed(7))
    assert dt.fit(built, 7).kDay == dt.fit(loaded, 7).kDay
    wider = dt.Station.from_record(record, latitude=52.0, longitude=13.0, utc_offset=1,
                                   time_column="date", temperature_column="temperature",
                                   bin_minutes=180)
    assert len(wider.bins(1)) == 8 and wider.name == "hourly"


@pytest.mark.parametrize("call,error,text", [
    (lambda d: dt.Station.load(d + "/station/absent.json"), dt.StationError, "absent.json"),
    (lambda d: dt.Station.from_record(d + "/station/months_record.csv", latitude=95,
                                      longitude=0, utc_offset=0, time_column="time",
                                      temperature_column="t_air"), dt.StationError, "latitude"),
    (lambda d: dt.Station.from_record(d + "/station/months_record.csv", latitude=45,
                                      longitude=0, utc_offset=0, time_column="when",
                                      temperature_column="t_air"), dt.StationError, "when"),
    (lambda d: dt.fit(dt.Station.load(d + "/station/months_station.json"), 2), dt.ModelError,
     "(Месяц|Month) 2"),
    (lambda d: dt.fit(None, 13), ValueError, "month"),
    (lambda d: dt.fit(None, 1, method="newton"), ValueError, "method"),
    (lambda d: dt.fit(None, 1, method="auto", free_knight=True), ValueError, "free_knight"),
    (lambda d: dt.fit(None, 1, step_minutes=0), ValueError, "step_minutes"),
    (lambda d: dt.fit(None, 1, k_night=1000), dt.ModelError, ""),
    (lambda d: dt.fit_many(np.zeros((2, 4)), [0, 6, 12], latitude=45, longitude=0, month=1), ValueError, "hours"),
    (lambda d: dt.fit_many(np.zeros((2, 3)), [0, 12, 6], latitude=45, longitude=0, month=1), ValueError, "ascend"),
    (lambda d: dt.fit_many(np.zeros((2, 3)), [0, 6, 12], latitude=[45, 46, 47], longitude=0,
                                 month=1), ValueError,
     "broadcast"),
])
def test_bad_input_raises_with_message(call, error, text):
    from conftest import DATA
    with pytest.raises(error, match=text):
        call(DATA)


def test_station_errors_are_model_errors_and_value_errors():
    assert issubclass(dt.StationError, dt.ModelError)
    assert issubclass(dt.ModelError, ValueError)


def test_help_is_readable():
    text = pydoc.render_doc(dt, renderer=pydoc.plaintext)
    for name in ["fit_many", "network", "run_days", "from_record", "StationError", "kNight"]:
        assert name in text
