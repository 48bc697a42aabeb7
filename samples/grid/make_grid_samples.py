#!/usr/bin/python3
"""Writes the two small synthetic grids of the docs' path from a reanalysis and a projection to a
map of chill hours: a CMIP-like year of daily extremes (tasmin/tasmax in K on a noleap calendar,
longitudes 0…360, the sea masked, packed into int16 as climate models write them) and an
ERA5-like month × hour climatology of 2 m temperature (K, UTC) on the same cells. Synthetic, not
observed: they only show the shape of such files.

    make_grid_samples.py [FOLDER]
"""

import sys
from pathlib import Path

import numpy as np
import xarray as xr

LAT = np.array([35.0, 45.0, 55.0])
LON = np.array([0.0, 90.0, 180.0, 270.0])


def cmip_like():
    times = xr.cftime_range("2050-01-01 12:00", periods=365, freq="D", calendar="noleap")
    rng = np.random.default_rng(1)
    doy = np.arange(365)[:, None, None]
    season = np.cos(2 * np.pi * (doy - 196) / 365)
    mean = 300 - 0.45 * LAT[None, :, None] + 10 * season + np.zeros((1, 1, LON.size))
    weather = rng.normal(0, 2.0, (365, LAT.size, LON.size))
    span = 6 + 6 * rng.random((365, LAT.size, LON.size))
    sea = LON == 180.0
    data = {}
    for name, values in (("tasmin", mean + weather - span / 2),
                         ("tasmax", mean + weather + span / 2)):
        values = np.round(values, 2)
        values[:, :, sea] = np.nan  # the sea: _FillValue in the file
        data[name] = xr.Variable(("time", "lat", "lon"), values, attrs={
            "units": "K", "standard_name": "air_temperature"})
    ds = xr.Dataset(data, coords={"time": times,
                                  "lat": ("lat", LAT, {"units": "degrees_north"}),
                                  "lon": ("lon", LON, {"units": "degrees_east"})})
    encoding = {name: {"dtype": "int16", "scale_factor": 0.01, "add_offset": 273.15,
                       "_FillValue": np.int16(-32767)} for name in data}
    return ds, encoding


def reanalysis_climatology():
    month = np.arange(1, 13)
    hour = np.arange(24)
    season = np.cos(2 * np.pi * (month - 7) / 12)[:, None, None, None]
    # The local solar hour of each UTC hour at each longitude; the warmest near 15 h.
    solar = (hour[None, :, None, None] + LON[None, None, None, :] / 15) % 24
    day = np.cos(2 * np.pi * (solar - 15) / 24)
    values = (300 - 0.45 * LAT[None, None, :, None] + 10 * season
              + (4 + 1.5 * season) * day + np.zeros((12, 24, LAT.size, LON.size)))
    return xr.Dataset({"t2m": (("month", "hour", "latitude", "longitude"), values,
                               {"units": "K", "standard_name": "air_temperature"})},
                      coords={"month": month, "hour": hour,
                              "latitude": ("latitude", LAT, {"units": "degrees_north"}),
                              "longitude": ("longitude", LON, {"units": "degrees_east"})})


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
    ds, encoding = cmip_like()
    ds.to_netcdf(folder / "tas_day_cmip-like_noleap_2050.nc", encoding=encoding)
    reanalysis_climatology().to_netcdf(folder / "t2m_climatology.nc")


if __name__ == "__main__":
    main()
