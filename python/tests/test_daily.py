"""Hours rebuilt from daily extremes: the module against the command line's hourly, to the last
printed digit, and bad input raised with a message that names it."""

import io
import json
import re
import warnings

import numpy as np
import pandas as pd
import pytest

import diurnal_temp as dt
from conftest import run_cli

DAILY = pd.DataFrame({
    "date": pd.to_datetime(["2012-01-03", "2012-01-04", "2012-01-05", "2012-01-07",
                            "2012-07-01", "2012-07-02"]),
    "tmin": [-9.0, -7.5, -11.25, -4.0, 12.0, 14.5],
    "tmax": [-3.0, -1.0, -2.5, 1.5, 26.0, 29.0],
})


@pytest.fixture
def daily_file(tmp_path):
    path = tmp_path / "daily.csv"
    DAILY.assign(date=DAILY.date.dt.strftime("%Y-%m-%d")).to_csv(path, index=False)
    return str(path)


def cli_table(*args):
    return pd.read_csv(io.StringIO(run_cli("hourly", *args)[1]), parse_dates=["date"],
                       float_precision="round_trip")


@pytest.mark.parametrize("method", ["model", "parton-logan", "linvill", "wave", "cesaraccio"])
def test_equals_command_line(station_file, daily_file, method):
    expected = cli_table("--station", station_file, "--daily", daily_file, "--method", method)
    for station in (station_file, dt.Station.load(station_file)):
        frame = dt.hourly_from_daily(station, DAILY.date, DAILY.tmin, DAILY.tmax, method=method)
        assert list(frame.columns) == ["date", "hour", "T"]
        assert frame.date.equals(expected.date) and frame.hour.equals(expected.hour)
        # The command line prints the shortest text that reads back as the same double.
        assert [repr(t) for t in frame["T"]] == [repr(t) for t in expected["T"]]


def test_month_sources_as_the_command_line_names_them(station_file, daily_file):
    # Where each month's coefficients come from, as `hourly` names them on standard error.
    err = run_cli("hourly", "--station", station_file, "--daily", daily_file)[2]
    named = {int(month): source for month, source in
             re.findall(r"(\d+) (fitted|constrained|default)", err)}
    assert sorted(named) == list(range(1, 13))
    frame = dt.hourly_from_daily(station_file, DAILY.date, DAILY.tmin, DAILY.tmax)
    assert frame.attrs["sources"] == named
    assert "sources" not in dt.hourly_from_daily(station_file, DAILY.date, DAILY.tmin,
                                                 DAILY.tmax, method="wave").attrs


def test_model_reaches_each_days_extremes(station_file):
    frame = dt.hourly_from_daily(station_file, DAILY.date.dt.date.tolist(), DAILY.tmin.values,
                                 DAILY.tmax.tolist())
    days = frame.groupby("date")["T"].agg(["min", "max", "count"])
    assert (days["count"] == 24).all()
    np.testing.assert_allclose(days["min"].values, DAILY.tmin.values, atol=0.01)
    np.testing.assert_allclose(days["max"].values, DAILY.tmax.values, atol=0.01)


def test_days_in_any_order_and_missing(station_file):
    shuffled = DAILY.iloc[[3, 0, 5, 1, 4, 2]]
    tmax = shuffled.tmax.copy()
    tmax.iloc[0] = np.nan  # 7 January has no Tmax: it gets no rows
    frame = dt.hourly_from_daily(station_file, shuffled.date, shuffled.tmin, tmax)
    dates = sorted(set(frame.date.dt.strftime("%Y-%m-%d")))
    assert dates == ["2012-01-03", "2012-01-04", "2012-01-05", "2012-07-01", "2012-07-02"]
    assert frame.date.is_monotonic_increasing


def test_inverted_day_left_out_with_a_warning(station_file):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        frame = dt.hourly_from_daily(station_file, ["2012-01-03", "2012-01-04"], [5, -7.5],
                                     [4, -1])
    assert len(frame) == 24
    assert any("tmin is above their tmax" in str(w.message) for w in caught)


@pytest.mark.parametrize("args,method,message", [
    ((["2012-01-03"], [1.0, 2.0], [3.0]), "model", "tmin must be one value per date"),
    ((["2012-01-03", "2012-01-03"], [1.0, 2.0], [3.0, 4.0]), "model", "given twice"),
    ((["2012-01-03", None], [1.0, 2.0], [3.0, 4.0]), "model", "must not hold NaT"),
    ((["2012-01-03"], [1.0], [3.0]), "sine", "method must be one of model, parton-logan"),
])
def test_bad_input(station_file, args, method, message):
    with pytest.raises(ValueError, match=message):
        dt.hourly_from_daily(station_file, *args, method=method)


def test_station_file_errors_are_station_errors(tmp_path):
    path = tmp_path / "broken.json"
    path.write_text(json.dumps({"name": "x", "latitude": 95, "longitude": 0, "utc_offset": 0,
                                "daily": "daily.csv"}))
    with pytest.raises(dt.StationError, match="\"latitude\" = 95"):
        dt.hourly_from_daily(str(path), ["2012-01-03"], [1.0], [3.0])
