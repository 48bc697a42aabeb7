"""Python as strict as the command line: extremes and grids checked as air temperatures (K only
where the units say so), dates read as calendar dates whatever their time zone, months and
numbers refused as the command line refuses them, a station that holds what it read and pickles
with it, and Ctrl+C heard by the calls on Dask's worker threads too."""

import datetime
import os
import pickle
import signal
import threading
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import diurnal_temp as dt
from conftest import write_record

pd = pytest.importorskip("pandas")
xr = pytest.importorskip("xarray")

JULY = ["2012-07-01", "2012-07-02"]
TMIN, TMAX = np.array([12.0, 13.5]), np.array([26.0, 27.0])


# ---- Daily extremes --------------------------------------------------------------------------

@pytest.mark.parametrize("tmin,tmax,keywords,error,text", [
    # Kelvin without units: the command line's range, and the hint.
    (TMIN + 273.15, TMAX + 273.15, {}, ValueError, r'look like kelvin: give units="K"'),
    ([12.0, -1e308], TMAX, {}, ValueError, r"tmin\[1\] = -1e\+308 .* outside the air's"),
    (TMIN, [26.0, 1e308], {}, ValueError, r"tmax\[1\] = 1e\+308"),
    (TMIN, [26.0, np.inf], {}, ValueError, r"tmax\[1\] = inf"),
    (TMIN, TMAX, {"units": "K"}, ValueError, r"12.0 K = -261.15 °C is outside"),
    ([12.0 + 1j, 13.0], TMAX, {}, TypeError, "tmin must be real numbers"),
    (TMIN, np.array(["26", "27"]), {}, TypeError, "tmax must be real numbers"),
    (TMIN, TMAX, {"units": "degF"}, ValueError, "units 'degF'"),
])
def test_extremes_that_are_no_air_temperature_are_refused(station_file, tmin, tmax, keywords,
                                                          error, text):
    with pytest.raises(error, match=text):
        dt.hourly_from_daily(station_file, JULY, tmin, tmax, method="linvill", **keywords)


def test_kelvin_is_taken_where_the_units_say_so(station_file):
    celsius = dt.hourly_from_daily(station_file, JULY, TMIN, TMAX, method="linvill")
    kelvin = dt.hourly_from_daily(station_file, JULY, TMIN + 273.15, TMAX + 273.15,
                                  method="linvill", units="K")
    np.testing.assert_allclose(kelvin["T"], celsius["T"], atol=1e-9)
    # The units attribute of xarray's (or pandas') extremes.
    attributed = dt.hourly_from_daily(
        station_file, JULY, xr.DataArray(TMIN + 273.15, attrs={"units": "K"}),
        xr.DataArray(TMAX + 273.15, attrs={"units": "kelvin"}), method="linvill")
    np.testing.assert_allclose(attributed["T"], celsius["T"], atol=1e-9)
    with pytest.raises(ValueError, match="different units"):
        dt.hourly_from_daily(station_file, JULY, xr.DataArray(TMIN, attrs={"units": "degC"}),
                             xr.DataArray(TMAX + 273.15, attrs={"units": "K"}))


@pytest.mark.parametrize("dates", [
    pd.date_range("2012-07-01", periods=2, tz="Asia/Tokyo"),
    pd.Series(pd.date_range("2012-07-01 23:30", periods=2, tz="Asia/Tokyo")),
    pd.date_range("2012-07-01", periods=2, tz="America/Los_Angeles"),
    # Each its own zone: every one its own calendar date.
    [datetime.datetime(2012, 7, 1, 0, 30, tzinfo=datetime.timezone(datetime.timedelta(hours=9))),
     datetime.datetime(2012, 7, 2, 23, 0, tzinfo=datetime.timezone(datetime.timedelta(hours=-8)))],
    ["2012-07-01T00:00+09:00", "2012-07-02T23:59-10:00"],
    np.array(JULY, dtype="datetime64[D]"),
])
def test_dates_are_calendar_dates_whatever_their_time_zone(station_file, dates):
    frame = dt.hourly_from_daily(station_file, dates, TMIN, TMAX, method="linvill")
    naive = dt.hourly_from_daily(station_file, JULY, TMIN, TMAX, method="linvill")
    assert list(frame["date"].dt.strftime("%Y-%m-%d").unique()) == JULY
    assert np.array_equal(frame["T"], naive["T"])


# ---- Grids -----------------------------------------------------------------------------------

def _climatology(offset=0.0, units=None, lat=(40.0, 50.0)):
    hours = np.arange(24.0)
    day = 15 + offset + 5 * np.cos((hours - 15) / 24 * 2 * np.pi)
    values = day[None, None, :] + np.zeros((len(lat), 3, 24))
    attrs = {} if units is None else {"units": units}
    return xr.DataArray(values, dims=("lat", "lon", "hour"), attrs=attrs,
                        coords={"lat": list(lat), "lon": [0.0, 10.0, 20.0], "hour": hours})


@pytest.mark.parametrize("grid,keywords,error,text", [
    (_climatology(273.15), {"month": 7}, ValueError,
     r'look like kelvin: set the data\'s units attribute, da.attrs\["units"\] = "K"'),
    (_climatology(1e308, "degC"), {"month": 7}, ValueError, r"1e\+308 °C is outside the air's"),
    (_climatology(-500, "K"), {"month": 7}, ValueError, r"K = -7\d\d.* °C is outside"),
    (_climatology().astype(complex), {"month": 7}, TypeError, "real numbers"),
    (_climatology(), {"month": 7.5}, ValueError, "whole number 1..12, not 7.5"),
    (_climatology(), {"month": 13.0}, ValueError, "whole number 1..12"),
    (_climatology(), {"month": 7 + 0j}, TypeError, "not complex"),
    (_climatology(), {"month": True}, TypeError, "not bool"),
    (_climatology().assign_coords(month=("lat", np.array([7, 8], dtype=complex))),
     {}, TypeError, "the months must be whole numbers"),
])
def test_grids_are_checked_as_the_command_line_checks_records(grid, keywords, error, text):
    with pytest.raises(error, match=text):
        dt.fit_dataset(grid, **keywords)
    if error is ValueError and keywords.get("month") == 7:
        # On Dask the check is in each chunk's task: at compute, not before.
        lazy = dt.fit_dataset(grid.chunk({"lat": 1}), **keywords)
        with pytest.raises(error, match=text):
            lazy.compute()


def test_a_month_as_a_float_is_taken():
    as_float = dt.fit_dataset(_climatology(), month=7.0)
    as_int = dt.fit_dataset(_climatology(), month=7)
    as_float.attrs.pop("history"), as_int.attrs.pop("history")  # the time of each call
    assert as_float.identical(as_int)
    assert dt.fit_dataset(_climatology(), month=np.float32(7))["kDay"].notnull().all()


def test_a_time_series_takes_no_month():
    times = pd.date_range("2001-07-01", periods=24 * 3, freq="h")
    series = xr.DataArray(15 + 5 * np.cos((times.hour.values - 15) / 24 * 2 * np.pi)[:, None] +
                          np.zeros((len(times), 2)), dims=("time", "lat"),
                          coords={"time": times, "lat": [40.0, 50.0], "lon": 5.0})
    assert dt.fit_dataset(series)["status"].dims == ("lat", "month")
    for month in (7, 7.0, "month"):
        with pytest.raises(ValueError, match="a time series gives each value the month"):
            dt.fit_dataset(series, month=month)


def test_curvilinear_coordinates_on_dask_as_in_memory():
    grid = _climatology()
    latitude = xr.DataArray([[40.0, 41, 42], [50, 51, 52]], dims=("y", "x"))
    longitude = xr.DataArray([[0.0, 10, 20], [1, 11, 21]], dims=("y", "x"))
    curvilinear = xr.DataArray(grid.values, dims=("y", "x", "hour"),
                               coords={"hour": grid["hour"], "latitude": latitude,
                                       "longitude": longitude})
    eager = dt.fit_dataset(curvilinear, month=7)
    lazy = dt.fit_dataset(curvilinear.chunk({"y": 1, "x": 2}), month=7)
    assert lazy["kDay"].chunks is not None
    for key in ("kDay", "TGround", "status"):
        assert np.array_equal(lazy[key].values, eager[key].values, equal_nan=True), key
    assert (eager["status"] == dt.STATUS["FITTED"]).all()
    assert np.array_equal(lazy["latitude"].values, latitude.values)


# ---- A station holds what it read ------------------------------------------------------------

def test_a_station_holds_what_it_read_and_pickles_with_it(tmp_path, station_file, record):
    loaded = dt.Station.load(station_file)
    before = dt.hourly_from_daily(loaded, JULY, TMIN, TMAX)
    from_file = dt.hourly_from_daily(station_file, JULY, TMIN, TMAX)
    assert np.array_equal(before["T"], from_file["T"])
    # The record changed: the file says otherwise now, the loaded station does not.
    write_record(record, mean=(-20.0, 30.0), amplitude=(1.0, 12.0), peak=11)
    changed = dt.hourly_from_daily(station_file, JULY, TMIN, TMAX)
    assert not np.array_equal(changed["T"], before["T"])
    assert np.array_equal(dt.hourly_from_daily(loaded, JULY, TMIN, TMAX)["T"], before["T"])
    # Deleted, and the station pickled as a worker gets it: still the hours of what was read.
    os.remove(record)
    os.remove(station_file)
    shipped = pickle.loads(pickle.dumps(loaded))
    assert np.array_equal(dt.hourly_from_daily(shipped, JULY, TMIN, TMAX)["T"], before["T"])
    assert dt.fit(shipped, 7) == dt.fit(loaded, 7)
    # A state of the older form, without the days, is refused by name.
    state = loaded.__reduce__()[1][0]
    with pytest.raises(ValueError, match="older diurnal_temp"):
        dt._diurnal_temp.StationData.from_state((1,) + tuple(state[1:17]))


def test_model_day_is_bounded_as_run_days_is():
    with pytest.raises(ValueError, match="MAX_RUN_POINTS"):
        dt.model_day(50, 10, "2005-07-15", k_day=80, t_ground=15, k_night=3,
                     step_minutes=1e-5)
    day = dt.model_day(50, 10, "2005-07-15", k_day=80, t_ground=15, k_night=3, step_minutes=1)
    assert 1440 <= len(day.T) <= 1442


# ---- Ctrl+C ----------------------------------------------------------------------------------

def _interrupt_soon(after=0.3):
    timer = threading.Timer(after, signal.pthread_kill,
                            (threading.main_thread().ident, signal.SIGINT))
    timer.start()
    return timer


def test_ctrl_c_while_hourly_from_daily_reads_the_record(tmp_path):
    # Some 90 years of hours, every day the same: the reading is what takes the time.
    path = tmp_path / "long.csv"
    hours = "".join(f"T{hour:02d}:00,{10 + 8 * np.sin(hour / 24 * 2 * np.pi):.1f}\n"
                    for hour in range(24))
    days = np.arange(np.datetime64("1930-01-01"), np.datetime64("2020-01-01")).astype(str)
    with open(path, "w") as out:
        out.write("date,temperature\n")
        out.write("".join(day + hours.replace("\n", "\n" + day)[:-len(day)] for day in days))
    station = tmp_path / "long.json"
    station.write_text('{"name": "long", "latitude": 52, "longitude": 13, "utc_offset": 0, '
                       '"observations": "long.csv", "time_column": "date", '
                       '"temperature_column": "temperature"}')
    # Read again and again on a thread of its own, as a pool's worker reads it, while the main
    # thread hears Ctrl+C every tenth of a second: the call reading then stops too (with
    # InterruptedError: KeyboardInterrupt is the main thread's) instead of running on.
    outcome = []
    done = threading.Event()

    def work():
        try:
            for _ in range(50):
                dt.hourly_from_daily(station, JULY, TMIN, TMAX)
            outcome.append("completed")
        except InterruptedError:
            outcome.append("interrupted")
        finally:
            done.set()

    worker = threading.Thread(target=work)
    worker.start()
    while not done.is_set():
        try:
            signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)
            done.wait(0.1)
        except KeyboardInterrupt:
            pass
    worker.join()
    assert outcome == ["interrupted"]
    # The package works on.
    assert len(dt.hourly_from_daily(station, JULY, TMIN, TMAX)) == 48


class _RecordingPool(ThreadPoolExecutor):
    """A thread pool that keeps the futures of what it was given."""

    def __init__(self, workers):
        super().__init__(workers)
        self.futures = []

    def submit(self, fn, *args, **kwargs):
        future = super().submit(fn, *args, **kwargs)
        self.futures.append(future)
        return future


def test_ctrl_c_on_dask_stops_the_fits_running_on_its_workers():
    """Dask's threaded scheduler hears Ctrl+C in the main thread and stops handing out tasks; the
    fits already running on its worker threads stop too, with InterruptedError, instead of
    running to their end."""
    grid = _climatology(lat=np.linspace(10, 60, 8))
    lazy = dt.fit_dataset(grid.chunk({"lat": 1}), month=7, free_knight=True,
                          step_minutes=0.001)
    pool = _RecordingPool(2)
    timer = _interrupt_soon()
    try:
        with pytest.raises(KeyboardInterrupt):
            lazy.compute(scheduler="threads", pool=pool)
    finally:
        timer.cancel()
        pool.shutdown(wait=True)
    outcomes = [failed for future in pool.futures for _, _, failed in future.result()]
    assert outcomes and all(outcomes)
    errors = [type(error) for future in pool.futures for _, (error, _), _ in future.result()]
    assert set(errors) == {InterruptedError}
    # The package works on, and so does the same lazy result.
    assert dt.fit_dataset(grid, month=7)["kDay"].notnull().all()
