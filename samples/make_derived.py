#!/usr/bin/python3
"""Makes the samples that are derived from the archives' files beside them: Reno's daily record
of Tmin and Tmax (from its hourly record), Vélizy's record in the layout of an rp5.ru export, and
the small gridded climatology (from the hourly records of the four stations). Run from the repository's root after a build:

    PYTHONPATH=build/python samples/make_derived.py
"""

import csv
import gzip
import math
import re
import sys
from collections import defaultdict
from datetime import datetime, timedelta
from pathlib import Path

import numpy as np
import xarray as xr

SAMPLES = Path(__file__).resolve().parent
STATIONS = ["reno", "velizy", "vega", "manaus"]


def reno_daily():
    """The lowest and highest hourly value of each day (local standard time, as the record's
    clock), in °C to 0.1, for the days with at least 20 hourly values."""
    values = defaultdict(list)
    with gzip.open(SAMPLES / "reno" / "reno-2021-2022.csv.gz", "rt", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            match = re.match(r"-?\d+", row["HourlyDryBulbTemperature"].strip())
            if match:
                values[row["DATE"][:10]].append((int(match.group()) - 32) / 1.8)
    with open(SAMPLES / "reno" / "reno-daily-2021-2022.csv", "w", newline="") as out:
        out.write("date,tmin,tmax\n")
        for day in sorted(values):
            if len(values[day]) >= 20:
                out.write(f"{day},{min(values[day]):.1f},{max(values[day]):.1f}\n")


def rp5_layout():
    """Vélizy's 2014 record of NOAA ISD-Lite at the synoptic hours, laid out as the Russian archive
    rp5.ru exports a station (UTF-8): a head of "#" lines, local standard time (UTC+1) newest
    first, every field quoted, every row ending in ";". The values are NOAA's: rp5.ru's own
    exports carry no open licence."""
    rows = []
    with gzip.open(SAMPLES / "velizy" / "071470-99999-2014.gz", "rt") as f:
        for line in f:
            year, month, day, hour, t, td = (int(x) for x in line.split()[:6])
            if hour % 3 or t == -9999:
                continue
            local = datetime(year, month, day, hour) + timedelta(hours=1)
            dew = "" if td == -9999 else f"{td / 10:.1f}"
            rows.append(f'"{local:%d.%m.%Y %H:%M}";"{t / 10:.1f}";"{dew}";\n')
    head = (
        "# Метеостанция Велизи-Виллакубле, Франция, WMO_ID=07147, "
        "выборка с 01.01.2014 по 31.12.2014, все дни\n"
        "# Кодировка: UTF-8\n"
        "# Раскладка выгрузки архива rp5.ru; значения: NOAA ISD-Lite 071470-99999-2014 "
        "(public domain), сроки 00, 03, …, 21 UTC\n"
        "# Пример программы diurnal-temp: см. samples/README.md\n"
        "# T, Td: температура воздуха и точка росы, °C\n"
        "#\n"
        '"Местное время в Велизи-Виллакубле";"T";"Td";\n'
    )
    out = SAMPLES / "rp5" / "07147.01.01.2014.31.12.2014.csv.gz"
    out.parent.mkdir(exist_ok=True)
    with gzip.GzipFile(out, "wb", mtime=0) as f:
        f.write((head + "".join(reversed(rows))).encode("utf-8"))


def climatology():
    """Month × hour means in UTC of the four stations' hourly records, as the program bins them,
    with each station's latitude and longitude: a gridded file of four cells."""
    import diurnal_temp as dt
    data = np.full((12, 24, len(STATIONS)), np.nan)
    lat, lon = [], []
    for k, name in enumerate(STATIONS):
        station = dt.Station.load(SAMPLES / name / f"{name}.json")
        lat.append(station.latitude)
        lon.append(station.longitude)
        for month in station.months:
            for hour, mean in zip(station.bins(month), station.observed(month)):
                utc = int(round(hour - station.utc_offset)) % 24
                data[month - 1, utc, k] = mean
    t2m = xr.DataArray(
        np.round(data + 273.15, 2).astype("float32"),
        dims=("month", "hour", "station"),
        coords={
            "month": np.arange(1, 13),
            "hour": np.arange(24),
            "station": STATIONS,
            "latitude": ("station", lat, {"units": "degrees_north"}),
            "longitude": ("station", lon, {"units": "degrees_east"}),
        },
        attrs={"units": "K", "long_name": "2 m air temperature, month × hour (UTC) mean"},
        name="t2m",
    )
    t2m.to_dataset().assign_attrs(
        source="samples/make_derived.py from the hourly records in samples/",
    ).to_netcdf(SAMPLES / "climatology.nc", encoding={"t2m": {"_FillValue": math.nan}})


if __name__ == "__main__":
    reno_daily()
    rp5_layout()
    if "--daily-only" not in sys.argv:
        climatology()
