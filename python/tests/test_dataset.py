"""fit_dataset on gridded data as it comes: a packed, masked reanalysis-like NetCDF file of hourly
2 m temperature in K on a 0–360° square grid, read as xarray reads it, lazily with Dask and
without decoding, against fit_many on the same cells."""

import numpy as np
import pytest

import diurnal_temp as dt

netCDF4 = pytest.importorskip("netCDF4")
xr = pytest.importorskip("xarray")

LATITUDE = np.array([60.0, 45.0, 30.0, 15.0])  # descending, as the reanalyses store it
LONGITUDE = np.array([0.0, 90.0, 180.0, 270.0])  # a square grid, 0..360
DAYS = {1: range(1, 5), 7: range(10, 14)}  # four days of January and of July
SCALE, OFFSET, FILL = 1 / 16, 273.15, -32767


def hourly_kelvin():
    """(time, latitude, longitude) K: a day warmest in the local afternoon, colder poleward and
    in winter; each value a multiple of 1/16 °C, so that its unpacking and its means are exact
    whatever the order of the arithmetic."""
    times, values = [], []
    for month, days in DAYS.items():
        for day in days:
            for hour in range(24):
                times.append(np.datetime64(f"2020-{month:02d}-{day:02d}T{hour:02d}:00"))
                local = (hour + LONGITUDE[None, :] / 15) % 24
                season = 8 if month == 7 else -8
                celsius = (25 - 0.4 * LATITUDE[:, None] + season * LATITUDE[:, None] / 60 +
                           4 * np.cos((local - 15) / 24 * 2 * np.pi) + 0.25 * (day % 3))
                values.append(np.round(celsius * 16) / 16)
    return np.array(times), np.array(values)


@pytest.fixture(scope="module")
def era5_like(tmp_path_factory):
    path = tmp_path_factory.mktemp("grid") / "t2m.nc"
    times, celsius = hourly_kelvin()
    packed = np.round(celsius / SCALE).astype(np.int16)
    mask = np.zeros(celsius.shape, dtype=bool)
    mask[:, 0, 2] = mask[:, 3, 1] = True  # sea: no value at all
    mask[::5, 1, 1] = True  # a land cell with values missing now and then
    mask[np.arange(len(times)) % 24 == 6, 2, 3] = True  # a land cell without its 06 h bin
    with netCDF4.Dataset(path, "w") as out:
        out.createDimension("time", len(times))
        out.createDimension("latitude", len(LATITUDE))
        out.createDimension("longitude", len(LONGITUDE))
        time = out.createVariable("time", "i4", ("time",))
        time.units = "hours since 1900-01-01 00:00:00.0"
        time.calendar = "gregorian"
        time[:] = (times - np.datetime64("1900-01-01T00:00")).astype("timedelta64[h]").astype(int)
        for name, values, units in [("latitude", LATITUDE, "degrees_north"),
                                    ("longitude", LONGITUDE, "degrees_east")]:
            variable = out.createVariable(name, "f4", (name,))
            variable.units = units
            variable[:] = values
        t2m = out.createVariable("t2m", "i2", ("time", "latitude", "longitude"),
                                 fill_value=FILL)
        t2m.scale_factor = np.float64(SCALE)
        t2m.add_offset = np.float64(OFFSET)
        t2m.units = "K"
        t2m.long_name = "2 metre temperature"
        t2m[:] = np.ma.masked_array(packed * SCALE + OFFSET, mask=mask)
    return path, mask


def fit_many_on_the_file(path):
    """The cells as a researcher would fit them by hand: netCDF4's masked array of K, °C, the
    month × hour means over the days, fit_many with the grid's places."""
    with netCDF4.Dataset(path) as data:
        kelvin = data["t2m"][:]
    celsius = np.ma.filled(kelvin.astype(np.float64), np.nan) - 273.15
    per_day = celsius.reshape(len(DAYS), -1, 24, len(LATITUDE), len(LONGITUDE))
    with np.errstate(invalid="ignore"):
        counts = np.isfinite(per_day).sum(axis=1)
        means = np.where(counts > 0, np.nansum(per_day, axis=1) / np.maximum(counts, 1), np.nan)
    observed = means.transpose(2, 3, 0, 1)  # latitude, longitude, month, hour
    return dt.fit_many(observed, np.arange(24.0), latitude=LATITUDE[:, None, None],
                       longitude=LONGITUDE[None, :, None],
                       month=np.array(list(DAYS))[None, None, :], free_knight=True)


@pytest.mark.parametrize("reading", ["decoded", "lazy", "packed"])
def test_reanalysis_file_equals_fit_many_cell_by_cell(era5_like, reading):
    path, mask = era5_like
    if reading == "decoded":
        t2m = xr.open_dataset(path)["t2m"]
    elif reading == "lazy":
        t2m = xr.open_dataset(path, chunks={"latitude": 2, "longitude": 2})["t2m"]
    else:  # the integers, _FillValue, scale_factor and add_offset as stored
        t2m = xr.open_dataset(path, mask_and_scale=False)["t2m"]
    fitted = dt.fit_dataset(t2m, free_knight=True)
    if reading == "lazy":
        assert fitted["kDay"].chunks is not None  # nothing computed yet
    fitted = fitted.compute()
    assert fitted["kDay"].dims == ("latitude", "longitude", "month")
    # The grid's own coordinates, in its own order.
    assert np.array_equal(fitted["latitude"], LATITUDE)
    assert np.array_equal(fitted["longitude"], LONGITUDE)
    assert list(fitted["month"].values) == list(DAYS)
    expected = fit_many_on_the_file(path)
    for key in ["kDay", "TGround", "kNight", "T0", "Rms", "MaxDev", "status", "bins"]:
        assert np.array_equal(fitted[key].values, expected[key], equal_nan=True), key
    sea = mask.all(axis=0)
    status = fitted["status"].values
    assert (status[sea] == dt.STATUS["MISSING_VALUES"]).all()
    assert np.isnan(fitted["kDay"].values[sea]).all()
    assert (status[~sea] == dt.STATUS["FITTED"]).all()
    assert (fitted["bins"].values[2, 3] == 23).all()  # the 06 h bin left out
    assert (fitted["bins"].values[1, 1] == 24).all()  # a few values missing: bins kept


def test_result_attributes_say_what_the_numbers_are(era5_like):
    path, _ = era5_like
    fitted = dt.fit_dataset(xr.open_dataset(path)["t2m"], step_minutes=5, k_night=4.0)
    assert fitted["kDay"].attrs["units"] == "degC day-1"
    assert fitted["TGround"].attrs["units"] == "degC"
    assert fitted["kNight"].attrs["units"] == "day-1"
    flags = fitted["status"].attrs
    assert list(flags["flag_values"]) == sorted(dt.STATUS.values())
    assert flags["flag_meanings"].split()[dt.STATUS["MISSING_VALUES"]] == "missing_values"
    assert fitted.attrs["source"] == f"diurnal_temp {dt.__version__}"
    assert (fitted.attrs["method"], fitted.attrs["step_minutes"], fitted.attrs["k_night"],
            fitted.attrs["free_knight"]) == ("least-squares", 5.0, 4.0, 0)
    assert (fitted["kNight"].values[np.isfinite(fitted["kNight"].values)] == 4.0).all()


def test_square_grid_and_any_names():
    """A square climatology with dimensions named as the user likes: each cell gets its own
    latitude, whatever the order of the dimensions."""
    hours = np.arange(0.0, 24.0, 3.0)
    lat = np.array([10.0, 50.0, 70.0])
    lon = np.array([-60.0, 0.0, 60.0])
    day = 15 + 5 * np.cos((hours[None, None, :] - 15 + lon[None, :, None] / 15) / 24 * 2 * np.pi)
    values = day + 0 * lat[:, None, None]
    climatology = xr.DataArray(values, dims=("y", "x", "hod"),
                               coords={"y": ("y", lat, {"standard_name": "latitude"}),
                                       "x": ("x", lon, {"units": "degrees_east"}),
                                       "hod": hours}, attrs={"units": "°C"})
    fitted = dt.fit_dataset(climatology.transpose("x", "hod", "y"), hour_dim="hod", month=6)
    expected = dt.fit_many(values, hours, latitude=lat[:, None], longitude=lon[None, :],
                           month=6)
    assert fitted["kDay"].dims == ("x", "y")
    assert np.array_equal(fitted["kDay"].transpose("y", "x").values, expected["kDay"])
    assert np.array_equal(fitted["y"], lat) and np.array_equal(fitted["x"], lon)
    # A clock per cell: the solar time of each longitude.
    solar = dt.fit_dataset(climatology, hour_dim="hod", month=6, clock="solar")
    by_hand = dt.fit_many(values, hours, latitude=lat[:, None], longitude=lon[None, :], month=6,
                          utc_offset=lon[None, :] / 15)
    assert np.array_equal(solar["kDay"].values, by_hand["kDay"])


@pytest.mark.parametrize("change,error,text", [
    (dict(attrs={"units": "degF"}), ValueError, "units"),
    (dict(hour_dim="nothing"), ValueError, "nothing"),
    (dict(month=None), ValueError, "month"),
    (dict(lat="nothing"), ValueError, "nothing"),
    (dict(clock="local"), ValueError, "clock"),
])
def test_what_cannot_be_fitted_is_refused(change, error, text):
    hours = np.arange(24.0)
    climatology = xr.DataArray(np.zeros((2, 24)), dims=("lat", "hour"),
                               coords={"lat": [10.0, 20.0], "lon": 5.0, "hour": hours},
                               attrs=change.pop("attrs", {"units": "K"}))
    arguments = dict(month=7)
    arguments.update(change)
    with pytest.raises(error, match=text):
        dt.fit_dataset(climatology, **arguments)
