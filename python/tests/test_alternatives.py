"""The extended model and the empirical shapes from Python: fit() and network() against the
command line's fit --model extended, fit --method SHAPE and network, to the last printed digit;
the methods and models the command line refuses together refused alike."""

import io
import pickle
import re
import signal
import threading

import numpy as np
import pandas as pd
import pytest

import diurnal_temp as dt
from conftest import cli_lines, run_cli

# The line's keys that are not numbers of the fit.
NOT_NUMBERS = {"month", "samples", "method", "model", "warnings", "rate_at_edge",
               "ill_conditioned"}


def same(python_value, cli_value):
    # The command line prints the shortest text that reads back as the same double.
    return repr(float(python_value)) == repr(float(cli_value))


@pytest.mark.parametrize("keywords,args,kind", [
    ({"model": "extended"}, ["--model", "extended"], dt.ExtendedFit),
    ({"model": "extended", "step_minutes": 5}, ["--model", "extended", "--step", 5],
     dt.ExtendedFit),
    ({"method": "parton-logan"}, ["--method", "parton-logan"], dt.ShapeFit),
    ({"method": "cesaraccio"}, ["--method", "cesaraccio"], dt.ShapeFit),
    ({"method": "harmonic2"}, ["--method", "harmonic2"], dt.ShapeFit),
])
@pytest.mark.parametrize("which", ["station_file", "months_station"])
def test_fit_equals_command_line(request, which, keywords, args, kind):
    path = request.getfixturevalue(which)
    station = dt.Station.load(path)
    for month in station.months:
        line = cli_lines("fit", "--station", path, "--month", month, *args)[0]
        result = dt.fit(station, month, **keywords)
        assert isinstance(result, kind) and result.month == month
        numbers = [key for key in line if key not in NOT_NUMBERS]
        assert len(numbers) >= 5
        for key in numbers:
            assert same(getattr(result, key), line[key]), (month, key)
        samples = np.array(line["samples"])
        assert np.array_equal(result.hours, samples[:, 0])
        assert np.array_equal(result.model, samples[:, 1])
        assert np.array_equal(result.observed, samples[:, 2])
        assert result.method == line["method"]
        assert list(result.warnings) == line.get("warnings", [])
        if kind is dt.ExtendedFit:
            assert line["model"] == "extended"
            assert result.rate_at_edge == line.get("rate_at_edge", False)
            assert result.ill_conditioned == line.get("ill_conditioned", False)
            assert (result.status == "determined") == (not result.ill_conditioned)
        else:
            # A shape has its own parameters and no others.
            assert list(result.parameters) == [key for key in numbers
                                               if key not in ("sunrise", "sunset", "Rms",
                                                              "MaxDev")]
            assert result.status == "determined"


def test_built_in_station_as_the_command_line():
    line = cli_lines("fit", "--month", 7, "--method", "wave")[0]
    result = dt.fit(None, 7, method="wave")
    assert all(same(getattr(result, key), line[key])
               for key in ("Tmin", "Tmax", "TminNext", "sunrise", "sunset", "Rms", "MaxDev"))
    # Four observed hours cannot fit four parameters: the command line's own message.
    status, _, err = run_cli("fit", "--month", 7, "--model", "extended", check=False)
    assert status == 1
    with pytest.raises(dt.ModelError) as raised:
        dt.fit(None, 7, model="extended")
    assert str(raised.value) == err.strip()


def test_results_show_only_their_parameters_and_pickle(months_station):
    station = dt.Station.load(months_station)
    shape = dt.fit(station, 7, method="harmonic")
    assert shape.Tmin is None and shape.sunrise is None and shape.A2 is None
    assert list(shape.parameters) == ["Tmean", "A1", "peak1"]
    assert "Tmin" not in repr(shape) and "peak1=" in repr(shape)
    extended = dt.fit(station, 7, model="extended")
    for result in (shape, extended):
        assert pickle.loads(pickle.dumps(result)) == result
    # The heat-balance model's result as before.
    assert type(dt.fit(station, 7)) is dt.FitResult


@pytest.mark.parametrize("keywords,message", [
    ({"model": "extended", "method": "auto"}, "fitted by least squares"),
    ({"model": "extended", "method": "wave"}, "fitted by least squares"),
    ({"model": "extended", "free_knight": True}, "always fitted"),
    ({"model": "extended", "k_night": 5}, "fits its kNight"),
    ({"method": "linvill", "free_knight": True}, 'needs method="least-squares"'),
    ({"method": "linvill", "k_night": 5}, "no part in the shape"),
    ({"model": "two-layer"}, 'model must be "heat-balance" or "extended"'),
    ({"method": "harmonic3"}, "'harmonic2'"),
])
def test_combinations_the_command_line_refuses(months_station, keywords, message):
    station = dt.Station.load(months_station)
    with pytest.raises(ValueError, match=re.escape(message)):
        dt.fit(station, 7, **keywords)
    if "k_night" not in keywords:
        network_keywords = {key: value for key, value in keywords.items()}
        with pytest.raises(ValueError, match=re.escape(message)):
            dt.network([months_station], **network_keywords)


@pytest.mark.parametrize("keywords,args", [
    ({"model": "extended"}, ["--model", "extended"]),
    ({"method": "linvill"}, ["--method", "linvill"]),
    ({"method": "harmonic"}, ["--method", "harmonic"]),
])
def test_network_is_the_command_lines_table(station_file, months_station, keywords, args):
    paths = [months_station, station_file]
    table = dt.network(paths, jobs=2, **keywords)
    text = run_cli("network", *paths, *args, check=False)[1]
    expected = pd.read_csv(io.StringIO(text), keep_default_na=False, na_values=[""],
                           float_precision="round_trip")
    assert list(table.columns) == list(expected.columns) and table.columns[-1] == "parameters"
    assert len(table) == len(expected) == 24
    for key in ("kDay", "TGround", "kNight", "T0", "Rms", "MaxDev", "observed_mean"):
        assert np.array_equal(table[key].to_numpy(float), expected[key].to_numpy(float),
                              equal_nan=True), key
    for key in ("method", "warnings", "error", "parameters"):
        assert list(table[key]) == list(expected[key].fillna("")), key


def test_hourly_from_daily_takes_every_method_of_the_command_line(station_file):
    usage = run_cli("hourly", "--help")[1]
    methods = re.search(r"\[--method ([a-z|-]+)\]", usage).group(1).split("|")
    assert "model" in methods and len(methods) >= 5
    for method in methods:
        frame = dt.hourly_from_daily(station_file, ["2012-07-01"], [12.0], [26.0], method=method)
        assert len(frame) == 24 and frame["T"].between(11.9, 26.1).all(), method


def test_ctrl_c_stops_an_extended_fit(station_file):
    # At the finest step the fit evaluates some 850 days of 1.44 million steps: it stops at the
    # next day it evaluates.
    station = dt.Station.load(station_file)
    main = threading.main_thread().ident
    timer = threading.Timer(0.2, signal.pthread_kill, (main, signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            dt.fit(station, 7, model="extended", step_minutes=0.001)
    finally:
        timer.cancel()
    assert dt.fit(station, 7, model="extended").Rms > 0
