"""The package as researchers use it: flags as the command line gives them, arguments checked
before any work, results that pickle, calls that Ctrl+C stops, and the signatures and names of
a Python package."""

import copy
import datetime
import inspect
import json
import pathlib
import pickle
import signal
import threading

import numpy as np
import pytest

import diurnal_temp as dt
from conftest import cli_lines, write_record

S = dt.STATUS
KEYS = ["kDay", "TGround", "kNight", "T0", "Rms", "MaxDev"]


@pytest.fixture
def night_station(tmp_path):
    """A record warmest at 3 h, when the sun is down: the fits' numbers are no answer."""
    write_record(tmp_path / "night.csv", peak=3)
    path = tmp_path / "night.json"
    path.write_text(json.dumps({
        "name": "night", "latitude": 52.0, "longitude": 13.0, "utc_offset": 1,
        "observations": "night.csv", "time_column": "date",
        "temperature_column": "temperature"}))
    return path


@pytest.mark.parametrize("method,free", [("least-squares", False), ("least-squares", True),
                                         ("auto", False)])
def test_flags_and_warnings_are_the_command_lines(night_station, method, free):
    station = dt.Station.load(night_station)
    table = dt.network([night_station], method=method, free_knight=free)
    flagged = 0
    for month in station.months:
        args = ["fit", "--station", night_station, "--month", month, "--method", method]
        line = cli_lines(*(args + ["--free-knight"] if free else args))[0]
        result = dt.fit(station, month, method=method, free_knight=free)
        assert result.ill_conditioned == line.get("ill_conditioned", False)
        assert list(result.warnings) == line["warnings"]
        assert (result.status != "determined") == result.ill_conditioned
        assert (result.reason is None) == (not result.ill_conditioned)
        row = table[table["month"] == month].iloc[0]
        assert row["warnings"] == ("ill_conditioned;" + result.status
                                   if result.ill_conditioned else "")
        flagged += result.ill_conditioned
    assert flagged == len(station.months)
    # The same month as a cell of a grid: its status says why.
    hours = station.bins(7)
    cells = dt.fit_many(station.observed(7), hours, latitude=52.0, longitude=13.0, month=7,
                        utc_offset=1, method=method, free_knight=free)
    assert cells["status"] == S[dt.fit(station, 7, method=method,
                                       free_knight=free).status.upper()]


def test_fit_refused_is_a_model_error_and_a_cell_status():
    hours = np.arange(24.0)
    day = 15 + 5 * np.cos((hours - 15) / 24 * 2 * np.pi)
    place = dict(latitude=50.0, longitude=10.0, month=7)
    # A step the fit refuses is refused at once, for the whole grid.
    for step in [1e-8, 1e-300, 1440, 2881]:
        with pytest.raises(dt.ModelError):
            dt.fit_many(np.tile(day, (100000, 1)), hours, **place, step_minutes=step)
    # A cell the fit refuses (its kNight too large for the step) says so where the sun rises;
    # the polar night is NO_SUN.
    cells = dt.fit_many(np.array([day, day]), hours, latitude=[50.0, 85.0], longitude=10.0,
                        month=[7, 12], k_night=[1000.0, 3.0])
    assert list(cells["status"]) == [S["REFUSED"], S["NO_SUN"]]


def test_longitudes_0_to_360_are_the_same_place():
    hours = np.arange(24.0)
    day = 15 + 5 * np.cos((hours - 14) / 24 * 2 * np.pi)
    east = dt.fit_many(np.array([day, day]), hours, latitude=45.0, longitude=[-10.0, -170.0],
                       month=7)
    wrapped = dt.fit_many(np.array([day, day]), hours, latitude=45.0, longitude=[350.0, 190.0],
                          month=7)
    assert east["status"][0] == S["FITTED"]
    for key in KEYS + ["status"]:
        assert np.array_equal(east[key], wrapped[key]), key


def test_a_clock_per_cell_is_each_cells_own_clock():
    hours = np.arange(24.0)
    day = 15 + 5 * np.cos((hours - 14) / 24 * 2 * np.pi)
    offsets = np.array([-5.0, 0.0, 3.5, 9.0])
    together = dt.fit_many(np.tile(day, (4, 1)), hours, latitude=40.0, longitude=20.0,
                           month=4, utc_offset=offsets, threads=2)
    for i, offset in enumerate(offsets):
        alone = dt.fit_many(day, hours, latitude=40.0, longitude=20.0, month=4,
                            utc_offset=offset)
        for key in KEYS:
            assert together[key][i] == alone[key], key


def test_automatic_fit_of_cells_equals_a_station_load(station_file):
    """method="auto": each cell as a station load fits its month (from kDay 50, TGround and T0
    the month's mean), which is where fit(..., method="auto") starts."""
    station = dt.Station.load(station_file)
    hours = station.bins(7)
    cells = dt.fit_many(np.array([station.observed(m) for m in station.months]), hours,
                        latitude=station.latitude, longitude=station.longitude,
                        month=station.months, utc_offset=station.utc_offset,
                        k_night=station.k_night, method="auto")
    assert (cells["status"] == S["FITTED"]).all()
    for i, month in enumerate(station.months):
        # The station's start values are this fit's result as the fields show it (three
        # decimals).
        starts = station.start_values(month)
        assert cells["kDay"][i] == pytest.approx(starts["kDay"], abs=5e-4)
        assert cells["TGround"][i] == pytest.approx(starts["TGround"], abs=5e-4)


@pytest.mark.parametrize("threads,error", [
    (-1, ValueError), (4000, ValueError), (dt.MAX_THREADS + 1, ValueError), (True, TypeError),
    (1.5, TypeError), ("2", TypeError)])
def test_threads_out_of_range_are_refused(threads, error):
    hours = np.arange(24.0)
    with pytest.raises(error, match="threads"):
        dt.fit_many(np.zeros((1, 24)), hours, latitude=0, longitude=0, month=1,
                    threads=threads)
    with pytest.raises(error, match="jobs"):
        dt.network([], jobs=threads)


@pytest.mark.parametrize("kwargs,error,text", [
    (dict(month=True), TypeError, "month"),
    (dict(month=np.datetime64("2020-07")), TypeError, "month"),
    (dict(latitude=np.zeros(3)), ValueError, "dimensions"),  # a square grid's 1-D latitude
    (dict(method="newton"), ValueError, "method"),
    (dict(method="auto", free_knight=True), ValueError, "free_knight"),
    (dict(step_minutes=float("nan")), ValueError, "step_minutes"),
])
def test_cell_arguments_are_checked(kwargs, error, text):
    place = dict(latitude=np.zeros((3, 1)), longitude=np.zeros((1, 3)), month=7)
    place.update(kwargs)
    with pytest.raises(error, match=text):
        dt.fit_many(np.zeros((3, 3, 24)), np.arange(24.0), **place)


def test_run_days_output_is_bounded():
    with pytest.raises(ValueError, match="MAX_RUN_POINTS"):
        dt.run_days(None, 7, t_ground=15, t0=17, k_night=3, k_day=80, step_minutes=1,
                    days=10**6)
    t, T = dt.run_days(None, 7, t_ground=15, t0=17, k_night=3, k_day=80, days=2)
    assert len(t) == len(T) <= 2 * (144 + 1) + 1


def test_model_day_is_the_periodic_day_of_a_station(station_file):
    """The model day at a station's place and the 15th of a month, with its fitted values: the
    fit's periodic course at the bins' hours, and a day that ends where it starts."""
    station = dt.Station.load(station_file)
    fitted = dt.fit(station, 7, free_knight=True)
    day = dt.model_day(station.latitude, station.longitude, datetime.date(2005, 7, 15),
                       k_day=fitted.kDay, t_ground=fitted.TGround, k_night=fitted.kNight,
                       utc_offset=station.utc_offset)
    # The window's day from the periodic start: run_days from T0 gives it to the last digit.
    t, T = dt.run_days(station, 7, t_ground=fitted.TGround, t0=day.T0, k_night=fitted.kNight,
                       k_day=fitted.kDay)
    assert np.array_equal(T, day.T) and np.array_equal(24 * t, day.hours)
    assert day.T[-1] == pytest.approx(day.T0, abs=1e-9)
    assert day.Tmax == T.max() and day.Tmin == T[1:].min()
    # Close to the least-squares fit's periodic course at the bins (whose day is one step
    # shorter: round(1/dt) steps).
    assert np.allclose(day.hourly_T, fitted.model, atol=0.2)
    assert np.array_equal(day.sun_height, station.sun_heights(7, np.arange(24.0)))
    # Longitudes 0..360, dates as text; the arguments are checked.
    assert dt.model_day(0, 350, "2005-07-15", k_day=80, t_ground=20, k_night=3).T0 == \
        dt.model_day(0, -10, np.datetime64("2005-07-15"), k_day=80, t_ground=20, k_night=3).T0
    for bad in [dict(latitude=91), dict(k_night=0), dict(utc_offset=15)]:
        args = dict(latitude=10, longitude=0, date="2005-07-15", k_day=80, t_ground=20,
                    k_night=3)
        args.update(bad)
        with pytest.raises(ValueError):
            dt.model_day(**args)


def test_results_and_stations_pickle(station_file, record):
    station = dt.Station.load(pathlib.Path(station_file))
    made = dt.Station.from_record(pathlib.Path(record), latitude=52.0, longitude=13.0,
                                  utc_offset=1, time_column="date",
                                  temperature_column="temperature")
    assert made.path is None and made.record == pathlib.Path(record)
    for original in [station, made]:
        for copied in [pickle.loads(pickle.dumps(original)), copy.deepcopy(original)]:
            assert repr(copied) == repr(original)
            assert copied.months == original.months and copied.warnings == original.warnings
            for month in original.months:
                assert np.array_equal(copied.observed(month), original.observed(month))
                for method in ["least-squares", "auto"]:
                    assert dt.fit(copied, month, method=method) == \
                        dt.fit(original, month, method=method)
    result = dt.fit(station, 7, method="auto")
    assert pickle.loads(pickle.dumps(result)) == result
    cells = dt.fit_many(station.observed(7), station.bins(7), latitude=52.0, longitude=13.0,
                        month=7)
    assert pickle.loads(pickle.dumps(cells)) == cells
    day = dt.model_day(52, 13, "2005-07-15", k_day=80, t_ground=15, k_night=3)
    assert pickle.loads(pickle.dumps(day)) == day
    # The functions themselves, as a Dask client or a process pool sends them.
    for function in [dt.fit, dt.fit_many, dt.fit_dataset, dt.run_days, dt.network,
                     dt.model_day, dt.Station.load]:
        assert pickle.loads(pickle.dumps(function)) is function or \
            pickle.loads(pickle.dumps(function)) == function


def test_results_are_frozen_with_a_full_repr():
    result = dt.fit(None, 7)
    with pytest.raises(AttributeError):
        result.kDay = 0
    with pytest.raises(ValueError):
        result.hours[0] = 1
    text = repr(result)
    for name in KEYS + ["status", "ill_conditioned", "warnings", "month", "method"]:
        assert f"{name}=" in text


def test_signatures_and_names():
    assert dt.__version__ == (pathlib.Path(__file__).parents[2] / "CMakeLists.txt").read_text() \
        .split("project(diurnal_temp VERSION ", 1)[1].split()[0]
    package = pathlib.Path(dt.__file__).parent
    assert (package / "py.typed").exists() and (package / "__init__.pyi").exists()
    for function, data in [(dt.fit_many, ["observed", "hours"]), (dt.fit, ["station", "month"]),
                           (dt.run_days, ["station", "month"]), (dt.fit_dataset, ["da"]),
                           (dt.model_day, ["latitude", "longitude", "date"]),
                           (dt.network, ["paths"])]:
        parameters = inspect.signature(function).parameters.values()
        positional = [p.name for p in parameters if p.kind != p.KEYWORD_ONLY]
        assert positional == data, function.__name__
        for p in parameters:
            assert p.name == p.name.lower(), p.name  # snake_case arguments
        assert "Parameters" in function.__doc__ and "Returns" in function.__doc__


def test_every_module_and_stub_of_the_source_is_in_the_built_package():
    """The package imported here (the build tree's, or an installed one) holds every module and
    stub of the source: a module added to the source but not to the build's list fails here."""
    source = pathlib.Path(__file__).parents[1] / "diurnal_temp"
    built = pathlib.Path(dt.__file__).parent
    wanted = {path.name for pattern in ("*.py", "*.pyi") for path in source.glob(pattern)}
    assert {"__init__.py", "__init__.pyi", "_station.py", "_daily.py"} <= wanted
    assert sorted(name for name in wanted if not (built / name).is_file()) == []
    for name in sorted(wanted):
        if name.endswith(".py"):
            assert (built / name).read_bytes() == (source / name).read_bytes(), name


@pytest.mark.parametrize("language,month", [("en_US.UTF-8", "Month 2"), ("ru_RU.UTF-8", "Месяц 2")])
def test_messages_in_the_users_language_as_the_command_lines(months_station, language, month):
    import os
    import subprocess
    import sys
    from conftest import CLI
    env = dict(os.environ, LANG=language, LANGUAGE="", LC_ALL="", LC_MESSAGES="")
    code = ("import diurnal_temp as dt, sys\n"
            "try:\n"
            f"    dt.fit(dt.Station.load({months_station!r}), 2)\n"
            "except dt.ModelError as error:\n"
            "    print(error)\n")
    python = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True,
                            text=True, check=True).stdout.strip()
    cli = subprocess.run([CLI, "fit", "--station", months_station, "--month", "2"], env=env,
                         capture_output=True, text=True).stderr
    assert python.startswith(month)
    assert python in cli


def test_calls_run_side_by_side(station_file):
    """No call waits for another: fits, days and grids keep coming while another thread's long
    automatic fit works."""
    station = dt.Station.load(station_file)
    started = threading.Event()

    def long_fit():
        started.set()
        for _ in range(3):
            dt.fit(station, 7, method="auto", step_minutes=0.05)

    worker = threading.Thread(target=long_fit)
    worker.start()
    started.wait()
    hours = np.arange(24.0)
    for _ in range(5):
        dt.fit(station, 7, free_knight=True)
        dt.run_days(station, 7, t_ground=15, t0=17, k_night=3, k_day=80)
        dt.model_day(50, 10, "2005-07-15", k_day=80, t_ground=15, k_night=3)
        dt.fit_many(15 + 5 * np.cos(hours / 4), hours, latitude=50.0, longitude=10.0, month=7)
    assert worker.is_alive()  # the fit still works: nothing above waited for it
    worker.join()


def _interrupt_soon():
    """Ctrl+C from another thread, a moment after the call has begun."""
    main = threading.main_thread().ident
    timer = threading.Timer(0.2, signal.pthread_kill, (main, signal.SIGINT))
    timer.start()
    return timer


LONG_CALLS = {
    "fit_many": lambda s: dt.fit_many(np.tile(15 + 5 * np.cos(np.arange(24.0) / 4), (400000, 1)),
                                      np.arange(24.0), latitude=50.0, longitude=10.0, month=7,
                                      free_knight=True, threads=1),
    "fit_many, a fine step": lambda s: dt.fit_many(
        np.tile(15 + 5 * np.cos(np.arange(24.0) / 4), (100, 1)), np.arange(24.0),
        latitude=50.0, longitude=10.0, month=7, free_knight=True, step_minutes=0.001,
        threads=1),
    "fit, automatic at a fine step": lambda s: dt.fit(s, 7, method="auto", step_minutes=0.002),
    "fit, least squares at a fine step": lambda s: [
        dt.fit(s, 7, free_knight=True, step_minutes=0.001) for _ in range(100)],
    "model_day at a fine step": lambda s: dt.model_day(50, 10, "2005-07-15", k_day=80,
                                                       t_ground=15, k_night=3,
                                                       step_minutes=1e-4),
    "network at a fine step": lambda s: dt.network([s.path] * 20, method="auto",
                                                   step_minutes=0.002, jobs=1),
}


@pytest.mark.parametrize("name", LONG_CALLS)
def test_ctrl_c_interrupts_every_long_call(station_file, name):
    station = dt.Station.load(station_file)
    timer = _interrupt_soon()
    try:
        with pytest.raises(KeyboardInterrupt):
            LONG_CALLS[name](station)
    finally:
        timer.cancel()
    # The package works on afterwards.
    assert dt.fit(station, 7).Rms > 0
