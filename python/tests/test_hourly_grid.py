"""A grid's hours rebuilt from daily extremes: each cell against a station at its place, chunks in
time against one, calendars, hour sums against sums over the hours, and the command line's."""

import io
import json

import numpy as np
import pandas as pd
import pytest
import xarray as xr

import diurnal_temp as dt
from conftest import run_cli

cftime = pytest.importorskip("cftime")

LAT = np.array([-35.0, 48.5, 61.0])
LON = np.array([0.0, 100.0, 200.0, 350.0])  # 0…360, as climate models write them
SCALE, OFFSET = 0.01, 273.15
FILL = np.int16(-32767)


def synthetic_extremes(days, lat, lon, seed=3):
    """Tmin and Tmax in K: a seasonal course by latitude with weather from day to day."""
    rng = np.random.default_rng(seed)
    doy = np.arange(days)[:, None, None]
    season = np.cos(2 * np.pi * (doy - 196) / 365) * np.sign(lat)[None, :, None]
    mean = 288 - 0.4 * np.abs(lat)[None, :, None] + 10 * season + 0 * lon[None, None, :]
    weather = rng.normal(0, 2.5, (days, lat.size, lon.size))
    span = 4 + 6 * rng.random((days, lat.size, lon.size))
    return mean + weather - span / 2, mean + weather + span / 2


@pytest.fixture(scope="module")
def cmip_file(tmp_path_factory):
    """tasmin/tasmax of a year on a noleap calendar in K, packed into int16, the ocean (the
    first longitude) masked with _FillValue, longitudes 0…360."""
    path = tmp_path_factory.mktemp("cmip") / "tas_day.nc"
    times = xr.cftime_range("2001-01-01 12:00", periods=365, freq="D", calendar="noleap")
    low, high = synthetic_extremes(365, LAT, LON)
    data = {}
    for name, values in (("tasmin", low), ("tasmax", high)):
        packed = np.round((values - OFFSET) / SCALE).astype(np.int16)
        packed[:, :, 0] = FILL
        data[name] = xr.Variable(("time", "lat", "lon"), packed,
                                 attrs={"units": "K", "standard_name": "air_temperature",
                                        "scale_factor": SCALE, "add_offset": OFFSET,
                                        "_FillValue": FILL})
    ds = xr.Dataset(data, coords={"time": times,
                                  "lat": ("lat", LAT, {"units": "degrees_north"}),
                                  "lon": ("lon", LON, {"units": "degrees_east"})})
    ds.to_netcdf(path)
    return path


def celsius_of(raw):
    """The °C of packed values as the rebuild unpacks them."""
    values = raw.astype(np.float64) * SCALE + OFFSET - 273.15
    return np.where(raw == FILL, np.nan, values)


def station_at(tmp_path, latitude, longitude, utc_offset=0.0):
    (tmp_path / "daily.csv").write_text("date,tmin,tmax\n")
    path = tmp_path / f"cell_{latitude}_{longitude}.json"
    path.write_text(json.dumps({"name": "cell", "latitude": latitude, "longitude": longitude,
                                "utc_offset": utc_offset, "daily": "daily.csv"}))
    return str(path)


def test_cmip_like_file_equals_a_station_at_each_cell(cmip_file, tmp_path):
    ds = xr.open_dataset(cmip_file, use_cftime=True)
    hours = dt.hourly_dataset(ds.tasmin, ds.tasmax)
    assert hours.dims == ("time", "lat", "lon") and hours.sizes["time"] == 365 * 24
    assert hours.attrs["units"] == "K" and hours.attrs["standard_name"] == "air_temperature"
    assert hours.attrs["calendar"] == "noleap" and hours.attrs["method"] == "model"
    assert hours.attrs["coefficients"] == "defaults by latitude and season"
    assert hours.attrs["missing_days"] == 0 and hours.attrs["inverted_days"] == 0
    assert hours.time.values[25] == cftime.DatetimeNoLeap(2001, 1, 2, 1)
    raw = xr.open_dataset(cmip_file, mask_and_scale=False)
    tmin, tmax = celsius_of(raw.tasmin.values), celsius_of(raw.tasmax.values)
    dates = pd.date_range("2001-01-01", periods=365)  # a year without 29 February
    assert np.isnan(hours.isel(lon=0)).all()  # the sea
    for i, latitude in enumerate(LAT):
        for j in (1, 2, 3):
            longitude = LON[j] - 360 if LON[j] > 180 else LON[j]
            station = station_at(tmp_path, float(latitude), float(longitude))
            expected = dt.hourly_from_daily(station, dates, tmin[:, i, j], tmax[:, i, j])
            got = hours.isel(lat=i, lon=j).values - 273.15
            np.testing.assert_allclose(got, expected["T"].values, rtol=0, atol=1e-12)


@pytest.mark.parametrize("method", ["model", "parton-logan"])
def test_chunks_in_time_give_the_hours_of_one_chunk(cmip_file, method):
    pytest.importorskip("dask")
    whole = xr.open_dataset(cmip_file, use_cftime=True)
    chunked = xr.open_dataset(cmip_file, use_cftime=True, chunks={"time": 40, "lat": 2})
    lazy = dt.hourly_dataset(chunked.tasmin, chunked.tasmax, method=method)
    assert lazy.chunks is not None  # nothing computed yet
    expected = dt.hourly_dataset(whole.tasmin, whole.tasmax, method=method)
    np.testing.assert_array_equal(lazy.values, expected.values)
    # Time last in the input: the same hours, in the input's order.
    turned = [chunked[name].transpose("lat", "time", "lon") for name in ("tasmin", "tasmax")]
    late = dt.hourly_dataset(*turned, method=method)
    assert late.dims == ("lat", "time", "lon")
    np.testing.assert_array_equal(late.transpose(*expected.dims).values, expected.values)


def test_missing_and_inverted_days_have_no_hours_and_are_counted(tmp_path):
    times = pd.date_range("2003-04-01", periods=6)
    low = np.array([5.0, 6.0, 9.0, 4.0, np.nan, 5.0])
    high = np.array([15.0, 16.0, 8.0, 14.0, 15.0, 17.0])  # 3 April inverted, 5 April missing
    grid = {name: xr.DataArray(values[:, None, None], dims=("time", "y", "x"),
                               coords={"time": times, "lat": (("y", "x"), [[45.0]]),
                                       "lon": (("y", "x"), [[10.0]])},
                               attrs={"units": "degC"})
            for name, values in (("tmin", low), ("tmax", high))}
    hours = dt.hourly_dataset(grid["tmin"], grid["tmax"])
    assert hours.attrs["inverted_days"] == 1 and hours.attrs["missing_days"] == 1
    by_day = hours.values[:, 0, 0].reshape(6, 24)
    assert np.isnan(by_day[[2, 4]]).all() and not np.isnan(by_day[[0, 1, 3, 5]]).any()
    with pytest.warns(UserWarning):
        expected = dt.hourly_from_daily(station_at(tmp_path, 45.0, 10.0), times, low, high)
    np.testing.assert_allclose(by_day[[0, 1, 3, 5]].ravel(), expected["T"].values, atol=1e-12)


def test_longitudes_either_way_and_a_curvilinear_grid_agree():
    times = pd.date_range("2010-06-01", periods=4)
    low, high = synthetic_extremes(4, np.array([50.0]), np.array([0.0]))
    coords = {"time": times, "lat": ("cell", [50.0, 50.0]), "lon": ("cell", [350.0, -10.0])}
    make = lambda values: xr.DataArray(np.repeat(values[:, 0, :], 2, axis=1), dims=("time", "cell"),
                                       coords=coords, attrs={"units": "K"})
    hours = dt.hourly_dataset(make(low), make(high))
    np.testing.assert_allclose(hours.isel(cell=0), hours.isel(cell=1), atol=1e-12, rtol=0)


@pytest.mark.parametrize("calendar, refused", [("360_day", True), ("julian", True),
                                               ("all_leap", False), ("proleptic_gregorian", False)])
def test_calendars(calendar, refused):
    times = xr.cftime_range("2001-02-27", periods=4, freq="D", calendar=calendar)
    values = xr.DataArray(np.full((4, 1), 280.0), dims=("time", "lat"),
                          coords={"time": times, "lat": [10.0], "lon": ("lat", [20.0])},
                          attrs={"units": "K"})
    if refused:
        with pytest.raises(ValueError, match=calendar):
            dt.hourly_dataset(values - 5, values + 5)
    else:
        hours = dt.hourly_dataset(values - 5, values + 5)
        assert hours.sizes["time"] == 96 and not np.isnan(hours).any()


def test_gaps_in_time_are_refused():
    times = pd.to_datetime(["2001-01-01", "2001-01-02", "2001-01-04"])
    values = xr.DataArray(np.zeros((3, 1)), dims=("time", "lat"),
                          coords={"time": times, "lat": [10.0], "lon": ("lat", [20.0])})
    with pytest.raises(ValueError, match="consecutive days"):
        dt.hourly_dataset(values, values + 5)


def test_sums_equal_sums_over_the_rebuilt_hours(cmip_file):
    ds = xr.open_dataset(cmip_file, use_cftime=True).isel(time=slice(0, 60))
    hours = dt.hourly_dataset(ds.tasmin, ds.tasmax) - 273.15
    by_day = hours.values.reshape(60, 24, *hours.shape[1:])
    chill = dt.hours_in_range(ds.tasmin, ds.tasmax, high=7.2)
    band = dt.hours_in_range(ds.tasmin, ds.tasmax, 0, 7.2)
    above = dt.degree_hours(ds.tasmin, ds.tasmax, 10)
    below = dt.degree_hours(ds.tasmin, ds.tasmax, 10, above=False)
    land = ~np.isnan(by_day[:, 0])
    for result, expected in (
            (chill, (by_day <= 7.2).sum(axis=1)),
            (band, ((by_day > 0) & (by_day <= 7.2)).sum(axis=1)),
            (above, np.clip(by_day - 10, 0, None).sum(axis=1)),
            (below, np.clip(10 - by_day, 0, None).sum(axis=1))):
        assert result.dims == ds.tasmin.dims and result.shape == ds.tasmin.shape
        np.testing.assert_allclose(result.values[land], expected[land], rtol=1e-12, atol=1e-9)
        assert np.isnan(result.values[~land]).all()
    assert 0 < chill.values[land].sum() < 60 * 24 * land.sum()


def test_sums_on_dask_and_the_command_line_agree(tmp_path, station_file):
    """A station's daily record: --sum of the command line and the grid's sums of a cell at the
    station's place, on its clock, with the station's coefficients fitted from the same record."""
    days = pd.date_range("2012-01-02", periods=12).append(pd.date_range("2012-07-01", periods=12))
    rng = np.random.default_rng(5)
    low = np.where(days.month == 1, -8.0, 12.0) + rng.normal(0, 2, days.size)
    high = low + 4 + 6 * rng.random(days.size)
    daily = tmp_path / "daily_record.csv"
    pd.DataFrame({"date": days.strftime("%Y-%m-%d"), "tmin": low, "tmax": high}).to_csv(
        daily, index=False, float_format="%.17g")
    text = run_cli("hourly", "--station", station_file, "--daily", daily, "--method",
                   "parton-logan", "--sum", "hours-below:7.2,degree-hours-above:-5")[1]
    table = pd.read_csv(io.StringIO(text), float_precision="round_trip")
    assert list(table.columns) == ["date", "hours-below:7.2", "degree-hours-above:-5"]
    # The record has gaps between January and July: the grid takes each run by itself.
    station = dt.Station.load(station_file)
    for run in (slice(0, 12), slice(12, 24)):
        grid = lambda values: xr.DataArray(
            values[run, None], dims=("time", "cell"),
            coords={"time": days[run], "lat": ("cell", [station.latitude]),
                    "lon": ("cell", [station.longitude])}).chunk({"time": 5})
        options = dict(method="parton-logan", clock=station.utc_offset)
        chill = dt.hours_in_range(grid(low), grid(high), high=7.2, **options)
        heat = dt.degree_hours(grid(low), grid(high), -5, **options)
        np.testing.assert_array_equal(chill.values[:, 0], table["hours-below:7.2"].values[run])
        np.testing.assert_allclose(heat.values[:, 0], table["degree-hours-above:-5"].values[run],
                                   rtol=1e-15, atol=0)


@pytest.mark.parametrize("sum_", ["hours-below", "hours-in:5:2", "degree-hours:3",
                                  "hours-below:x", "hours-above:1,"])
def test_bad_sums_are_refused_by_the_command_line(station_file, sum_):
    status, _, err = run_cli("hourly", "--station", station_file, "--daily", station_file,
                             "--sum", sum_, check=False)
    assert status == 2 and "--sum" in err


def test_fitted_coefficients_rebuild_as_the_station_does(tmp_path, station_file, record):
    """The station's hourly record as a one-cell grid (times in UTC): its coefficients rebuild the
    station's daily days as hourly_from_daily with the station does."""
    station = dt.Station.load(station_file)
    frame = pd.read_csv(record, float_precision="round_trip")
    stamps = pd.to_datetime(frame["date"]) - pd.Timedelta(hours=station.utc_offset)
    hourly = xr.DataArray(frame["temperature"].values[:, None], dims=("time", "cell"),
                          coords={"time": stamps.values, "lat": ("cell", [station.latitude]),
                                  "lon": ("cell", [station.longitude])}, name="t2m",
                          attrs={"units": "degC"})
    k = dt.fit_hourly_coefficients(hourly, clock=station.utc_offset, min_count=3)
    assert set(k.data_vars) == {"kNight", "kMix", "floorShare", "spanShare"}
    assert k.sizes["month"] == 12
    fitted = [m for m in range(1, 13) if np.isfinite(k.kNight.sel(month=m, cell=0))]
    assert 7 in fitted and set(fitted) <= {1, 7}  # the months of the record
    assert "fit_hourly_coefficients of t2m" in k.attrs["origin"]
    days = pd.date_range("2012-07-03", periods=5)
    low = np.array([12.0, 13.5, 11.0, 14.0, 15.5])
    high = np.array([24.0, 27.0, 22.5, 29.0, 30.0])
    grid = lambda values: xr.DataArray(values[:, None], dims=("time", "cell"),
                                       coords={"time": days, "lat": hourly.lat, "lon": hourly.lon},
                                       attrs={"units": "degC"})
    hours = dt.hourly_dataset(grid(low), grid(high), coefficients=k, clock=station.utc_offset)
    assert hours.attrs["coefficients"] == k.attrs["origin"]
    expected = dt.hourly_from_daily(station, days, low, high)
    np.testing.assert_allclose(hours.values[:, 0], expected["T"].values, rtol=0, atol=1e-12)


@pytest.mark.parametrize("call, message", [
    (lambda a, b: dt.hourly_dataset(a, b, method="sine"), "method must be one of"),
    (lambda a, b: dt.hourly_dataset(a, b, clock="solar"), "clock must be"),
    (lambda a, b: dt.hourly_dataset(a.assign_attrs(units="degF"), b), "degF"),
    (lambda a, b: dt.hourly_dataset(a, b.isel(lat=slice(0, 1))), "same dimensions"),
    (lambda a, b: dt.hours_in_range(a, b, 5, 2), "low must be below high"),
    (lambda a, b: dt.hourly_dataset(a, b, method="wave", coefficients=xr.Dataset()),
     "takes only the sun"),
])
def test_bad_arguments(call, message):
    times = pd.date_range("2001-01-01", periods=3)
    a = xr.DataArray(np.zeros((3, 2)), dims=("time", "lat"),
                     coords={"time": times, "lat": [10.0, 20.0], "lon": ("lat", [0.0, 1.0])})
    with pytest.raises(ValueError, match=message):
        call(a, a + 5)


def test_coefficients_of_a_climatology_are_the_extended_fits(station_file):
    """Month × hour means as a climatology: kNight and kMix of each month are the extended
    model's fit of the station's month, the shares their defaults."""
    station = dt.Station.load(station_file)
    months = station.months
    means = np.stack([station.observed(m) for m in months])[:, :, None]
    clim = xr.DataArray(means, dims=("month", "hour", "cell"),
                        coords={"month": months, "hour": station.bins(months[0]),
                                "lat": ("cell", [station.latitude]),
                                "lon": ("cell", [station.longitude])})
    k = dt.fit_hourly_coefficients(clim, clock=station.utc_offset)
    for month in months:
        fit = dt.fit(station, month, model="extended")
        got = k.sel(month=month, cell=0)
        if fit.rate_at_edge or fit.ill_conditioned:
            # Such a month takes the constrained fit or the defaults, as a station's month does.
            assert np.isfinite(got.kNight) and np.isfinite(got.kMix)
            continue
        assert (float(got.kNight), float(got.kMix)) == (fit.kNight, fit.kMix)
        assert (float(got.floorShare), float(got.spanShare)) == (0.1, 0.8)
    assert np.isnan(k.kNight.sel(month=[m for m in range(1, 13) if m not in months])).all()
