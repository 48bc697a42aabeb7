"""Records as the archives serve them, read by `diurnal-temp-cli station --record` and checked bin
by bin against an independent reading: pandas and zoneinfo turn each row's own time and value
into the station's standard time and °C, and group them into month-hour means. Each download is
built here from the archive's documented layout (columns, units, clock lines, sentinels, flags),
with the values as the archive writes them. A download that cannot be read right must be refused
with a message that names the option to set; every hint the command prints is followed and the
reading it leads to is checked the same way."""

import gzip
import json
import math
import os
import re
import subprocess
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

import pandas as pd
import pytest

CLI = os.environ.get("DIURNAL_CLI", "diurnal-temp-cli")
DATA = os.environ.get("DIURNAL_TEST_DATA", "")
# Messages as written (Russian) unless a test asks for a language.
BASE_ENV = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
BASE_ENV["LANG"] = "C"


def run(*args, env=None):
    done = subprocess.run([CLI, *map(str, args)], capture_output=True, text=True,
                          env={**BASE_ENV, **(env or {})})
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    return done.returncode, lines, done.stderr


# --- the weather the downloads hold ------------------------------------------------------------

DAYS = range(1, 11)  # ten days of January and of July


def air(utc, longitude):
    """°C at a UTC time: a day warmest in the local solar afternoon, a warmer July, and a little
    change from day to day, so that every bin is a mean of different values."""
    solar = (utc.hour + utc.minute / 60 + longitude / 15) % 24
    season = -4.0 if utc.month == 1 else 21.0
    return season + 6 * math.sin(2 * math.pi * (solar - 9) / 24) + 0.37 * (utc.day % 5)


def utc_times(minute=0, step_hours=1):
    for month in (1, 7):
        for day in DAYS:
            for hour in range(0, 24, step_hours):
                yield datetime(2021, month, day, hour, minute, tzinfo=timezone.utc)


def f_text(celsius):
    """°F as a whole number, as LCD's standard order and IEM write it."""
    return str(round(celsius * 9 / 5 + 32))


def from_f(text):
    return (float(text) - 32) * 5 / 9


# --- the independent reading --------------------------------------------------------------------

def expected_bins(rows, utc_offset, nearest, min_count=3):
    """Month-hour means of (UTC time, °C) rows on the station's standard time UTC + utc_offset:
    each value in the bin whose start is at or before it, or with `nearest` the nearest start
    (halfway up). Returns {month: (hours, means, counts)}."""
    frame = pd.DataFrame(rows, columns=["utc", "value"])
    frame["utc"] = pd.to_datetime(frame["utc"], utc=True)
    local = frame["utc"].dt.tz_convert(None) + pd.Timedelta(hours=utc_offset)
    if nearest:
        local = (local + pd.Timedelta(minutes=30)).dt.floor("h")
    frame["month"] = local.dt.month
    frame["hour"] = local.dt.hour
    grouped = frame.groupby(["month", "hour"])["value"].agg(["mean", "count"])
    result = {}
    for month in range(1, 13):
        if month not in grouped.index.get_level_values(0):
            continue
        part = grouped.loc[month]
        part = part[part["count"] >= min_count]
        if len(part) >= 3:
            result[month] = ([float(h) for h in part.index], list(part["mean"]),
                             [int(c) for c in part["count"]])
    return result


def assert_read_as(lines, expected):
    assert len(lines) == 12
    for line in lines:
        month = line["month"]
        if month not in expected:
            assert line.get("no_data") is True, line
            continue
        hours, means, counts = expected[month]
        assert line["bins"] == hours, (month, line["bins"])
        assert line["counts"] == counts, (month, line["counts"], counts)
        for got, want in zip(line["observed"], means):
            assert got == pytest.approx(want, abs=1e-9), (month, line["observed"], means)


# --- the downloads ------------------------------------------------------------------------------

CHICAGO = ZoneInfo("America/Chicago")
LON_CHICAGO = -87.75


def lcd(path, metric, stations=("72534014819",)):
    """NOAA LCD (v1 CSV): STATION, DATE in local standard time, LATITUDE, LONGITUDE, NAME,
    REPORT_TYPE, HourlyDryBulbTemperature: whole °F in a standard order (a trailing "s" flags a
    suspect value), °C with tenths in a metric order. Reports at hh:53."""
    rows = []
    with open(path, "w", encoding="utf-8") as out:
        out.write('"STATION","DATE","LATITUDE","LONGITUDE","ELEVATION","NAME","REPORT_TYPE",'
                  '"SOURCE","HourlyDryBulbTemperature","HourlyDewPointTemperature"\n')
        for index, station in enumerate(stations):
            for utc in utc_times(minute=53):
                value = air(utc, LON_CHICAGO) + 3 * index  # the second station is warmer
                local = utc - timedelta(hours=6)  # local standard time
                if metric:
                    text = f"{value:.1f}"
                    shown = float(text)
                else:
                    text = f_text(value)
                    shown = from_f(text)
                    if utc.month == 1 and utc.day == 3 and utc.hour == 5:
                        text += "s"
                if index == 0:
                    rows.append((utc, shown))
                out.write(f'"{station}","{local:%Y-%m-%dT%H:%M:%S}","41.786","-87.752","186.5",'
                          f'"CHICAGO MIDWAY AIRPORT, IL US","FM-15","7","{text}","1"\n')
    return rows


def iem(path, unit, zone=None, stations=("MDW",)):
    """IEM ASOS download: '#DEBUG' lines when asked for, then station,valid,lon,lat,tmpf[,tmpc],…
    (tmpf alone by default), "M" for missing, times in UTC or in the zone asked for."""
    rows = []
    with open(path, "w", encoding="utf-8") as out:
        if zone:
            out.write("#DEBUG: Format Typ    -> comma\n")
            out.write("#DEBUG: Time Period   -> 2021-01-01 06:00:00+00:00 2021-08-01 05:00:00+00:00\n")
            out.write(f"#DEBUG: Time Zone     -> {zone}\n")
            out.write("#DEBUG: Data Contact   -> daryl herzmann akrherz@iastate.edu 515-294-5978\n")
            out.write("#DEBUG: Entries Found -> -1\n")
        out.write("station,valid,lon,lat," + ("tmpf,dwpf" if unit == "F" else "tmpc,dwpc") + "\n")
        for index, station in enumerate(stations):
            for utc in utc_times(minute=53):
                value = air(utc, LON_CHICAGO) + 3 * index
                written = utc.astimezone(ZoneInfo(zone)) if zone else utc
                if utc.day == 4 and utc.hour == 2:
                    text, shown = "M", None
                elif unit == "F":
                    text = f"{value * 9 / 5 + 32:.2f}"
                    shown = from_f(text)
                else:
                    text = f"{value:.2f}"
                    shown = float(text)
                if index == 0 and shown is not None:
                    rows.append((utc, shown))
                out.write(f"{station},{written:%Y-%m-%d %H:%M},-87.7524,41.7861,{text},M\n")
    return rows


def open_meteo(path, locations=1, unit="C"):
    """Open-Meteo's CSV: a preamble of one row per location (utc_offset_seconds, its clock), a
    blank line, then the hourly table; with several locations a location_id column."""
    rows = []
    several = locations > 1
    offset = 3600
    with open(path, "w", encoding="utf-8") as out:
        out.write(("location_id," if several else "") +
                  "latitude,longitude,elevation,utc_offset_seconds,timezone,timezone_abbreviation\n")
        for index in range(locations):
            out.write((f"{index}," if several else "") +
                      f"{52.52 + index},{13.42 + index},38.0,{offset},Europe/Berlin,GMT+1\n")
        out.write("\n")
        name = "temperature_2m (°F)" if unit == "F" else "temperature_2m (°C)"
        out.write(("location_id," if several else "") + f"time,{name}\n")
        for index in range(locations):
            for utc in utc_times():
                value = air(utc, 13.42) + 2 * index
                local = utc + timedelta(seconds=offset)
                text = f"{value * 9 / 5 + 32:.1f}" if unit == "F" else f"{value:.1f}"
                if index == 0:
                    rows.append((utc, from_f(text) if unit == "F" else float(text)))
                out.write((f"{index}," if several else "") + f"{local:%Y-%m-%dT%H:%M},{text}\n")
    return rows


def ghcnh(path):
    """GHCNh's PSV: Station_ID|Station_name|DATE|LATITUDE|LONGITUDE|temperature|…
    temperature_Quality_Code: 3 and 7 erroneous (left out), 2 and 6 suspect (kept), UTC."""
    rows = []
    counts = {"flagged": 0, "suspect": 0}
    with open(path, "w", encoding="utf-8") as out:
        out.write("Station_ID|Station_name|DATE|LATITUDE|LONGITUDE|Elevation|temperature|"
                  "temperature_Measurement_Code|temperature_Quality_Code|temperature_Report_Type|"
                  "temperature_Source_Code|temperature_Source_Station_ID\n")
        for utc in utc_times():
            value = air(utc, 2.2)
            code = "1"
            if utc.hour == 4 and utc.day in (2, 5):
                code, value = ("3" if utc.day == 2 else "7"), 45.0  # erroneous: a wild value
                counts["flagged"] += 1
            elif utc.hour == 9 and utc.day == 6:
                code = "2" if utc.month == 1 else "6"
                counts["suspect"] += 1
            text = f"{value:.1f}"
            if code not in ("3", "7"):
                rows.append((utc, float(text)))
            out.write(f"FRM00007147|VELIZY|{utc:%Y-%m-%dT%H:%M:%S}|48.774|2.202|179.0|{text}||"
                      f"{code}|FM-15|4|07147\n")
    return rows, counts


def meteostat_api(path):
    """Meteostat's JSON API rows (hourly, tz left at UTC) saved as CSV."""
    rows = []
    with open(path, "w", encoding="utf-8") as out:
        out.write("time,temp,dwpt,rhum,prcp,snow,wdir,wspd,wpgt,pres,tsun,coco\n")
        for utc in utc_times():
            value = round(air(utc, 37.6), 1)
            rows.append((utc, value))
            out.write(f"{utc:%Y-%m-%d %H:%M:%S},{value},,80,0.0,,200,10.8,,1012.0,,3\n")
    return rows


def isd_lite_gz(path):
    """ISD-Lite as NOAA serves it: gzip-compressed fixed width, tenths of °C, -9999, UTC."""
    rows = []
    lines = []
    for utc in utc_times():
        tenths = round(air(utc, 2.2) * 10)
        if utc.day == 7 and utc.hour == 3:
            tenths = -9999
        else:
            rows.append((utc, tenths / 10))
        lines.append(f"{utc.year:4d} {utc.month:2d} {utc.day:2d} {utc.hour:2d} {tenths:5d}   -11 "
                     "10200   230    41     8     0 -9999\n")
    with gzip.open(path, "wt", encoding="ascii") as out:
        out.writelines(lines)
    return rows


def epoch(path):
    """Times as Unix epoch seconds."""
    rows = []
    with open(path, "w", encoding="utf-8") as out:
        out.write("time,temperature\n")
        for utc in utc_times(minute=0):
            value = round(air(utc, 30.0), 2)
            rows.append((utc, value))
            out.write(f"{int(utc.timestamp())},{value}\n")
    return rows


def own_columns(path, utc_offset):
    """A user's own file, year,month,day,hour,temp, written on the station's standard time."""
    rows = []
    with open(path, "w", encoding="utf-8") as out:
        out.write("year,month,day,hour,temp\n")
        for utc in utc_times():
            local = utc + timedelta(hours=utc_offset)
            value = round(air(utc, 105.0), 1)
            rows.append((utc, value))
            out.write(f"{local.year},{local.month},{local.day},{local.hour},{value}\n")
    return rows


# Each download: how it is made, the command's options, the station's standard offset, the
# binning the source implies, and what the first line must say.
CASES = {
    "LCD metric order": (lambda p: lcd(p, metric=True), ["--utc-offset", "-6"], -6, True,
                         {"source": "lcd", "suspect": 0}),
    "LCD standard order": (lambda p: lcd(p, metric=False), ["--utc-offset", "-6"], -6, True,
                           {"source": "lcd", "suspect": 1}),
    "LCD, zone for the station's time": (lambda p: lcd(p, metric=True),
                                         ["--time-zone", "America/Chicago"], -6, True,
                                         {"clock": "UTC-06:00 (lcd)"}),
    "IEM default (tmpf)": (lambda p: iem(p, "F"), ["--utc-offset", "-6"], -6, True,
                           {"source": "iem", "clock": "UTC (iem)"}),
    "IEM with tmpc": (lambda p: iem(p, "C"), ["--utc-offset", "-6"], -6, True, {}),
    "IEM in local time": (lambda p: iem(p, "F", zone="America/Chicago"), ["--utc-offset", "-6"],
                          -6, True, {"clock": "America/Chicago (#DEBUG line)"}),
    "IEM in local time, zone for the station's time": (
        lambda p: iem(p, "F", zone="America/Chicago"), ["--time-zone", "America/Chicago"], -6,
        True, {}),
    "IEM two stations, one chosen": (lambda p: iem(p, "F", stations=("MDW", "ORD")),
                                     ["--utc-offset", "-6", "--station-id", "MDW"], -6, True,
                                     {"stations": ["MDW", "ORD"]}),
    "LCD two stations, one chosen": (
        lambda p: lcd(p, metric=True, stations=("72534014819", "72530094846")),
        ["--utc-offset", "-6", "--station-id", "72534014819"], -6, True, {}),
    "Open-Meteo": (lambda p: open_meteo(p), ["--utc-offset", "1"], 1, False,
                   {"clock": "+01:00 (utc_offset_seconds)"}),
    "Open-Meteo in °F": (lambda p: open_meteo(p, unit="F"), ["--utc-offset", "1"], 1, False, {}),
    "Open-Meteo two locations, one chosen": (lambda p: open_meteo(p, locations=2),
                                             ["--utc-offset", "1", "--station-id", "0"], 1, False,
                                             {"stations": ["0", "1"]}),
    "Meteostat API": (meteostat_api, ["--latitude", "55.75", "--longitude", "37.6",
                                      "--utc-offset", "3"], 3, False,
                      {"source": "meteostat", "clock": "UTC (meteostat)"}),
    "ISD-Lite gzip": (isd_lite_gz, ["--latitude", "48.77", "--longitude", "2.2", "--utc-offset",
                                    "1"], 1, False, {"source": "isd-lite"}),
    "epoch seconds": (epoch, ["--latitude", "50", "--longitude", "30", "--utc-offset", "2",
                              "--time-column", "time", "--temperature-column", "temperature",
                              "--time-format", "unix"], 2, False,
                      {"clock": "UTC (time_format unix)"}),
    "own year,month,day,hour,temp": (
        lambda p: own_columns(p, 7), ["--latitude", "15", "--longitude", "105", "--utc-offset", "7",
                                      "--time-column", "year,month,day,hour", "--temperature-column",
                                      "temp", "--time-format", "%Y %m %d %H"], 7, False,
        {"clock": "UTC+07:00 (utc_offset)"}),
}


@pytest.mark.parametrize("name", list(CASES))
def test_download_read_right(tmp_path, name):
    make, options, offset, nearest, first = CASES[name]
    path = tmp_path / ("record.gz" if "gzip" in name else "record.csv")
    rows = make(path)
    status, lines, errors = run("station", "--record", path, *options)
    assert status == 0, errors
    assert_read_as(lines, expected_bins(rows, offset, nearest))
    for key, value in first.items():
        assert lines[0].get(key) == value, (key, lines[0])


def test_ghcnh_flags(tmp_path):
    path = tmp_path / "GHCNh_FRM00007147_2021.psv"
    rows, counts = ghcnh(path)
    status, lines, errors = run("station", "--record", path, "--utc-offset", "1")
    assert status == 0, errors
    assert_read_as(lines, expected_bins(rows, 1, True))
    assert lines[0]["flagged"] == counts["flagged"] == 4
    assert lines[0]["suspect"] == counts["suspect"] == 2
    # Suspect values dropped on request: the expected reading without them.
    status, dropped, errors = run("station", "--record", path, "--utc-offset", "1", "--suspect",
                                  "drop")
    assert status == 0, errors
    kept = [(t, v) for t, v in rows if not (t.hour == 9 and t.day == 6)]
    assert_read_as(dropped, expected_bins(kept, 1, True))


@pytest.mark.parametrize("year", [2018, 2019])
def test_inmet_real_file(year):
    """A real INMET file of each of its two layouts, read as pandas reads the documented one."""
    folder = "/work/shared/data/real-hourly/manaus"
    path = os.path.join(folder, f"INMET_N_AM_A101_MANAUS_01-01-{year}_A_31-12-{year}.CSV")
    if not os.path.exists(path):
        pytest.skip("the development file is not on this machine")
    frame = pd.read_csv(path, sep=";", decimal=",", skiprows=8, encoding="latin-1",
                        usecols=[0, 1, 7], names=["date", "hour", "t"], header=0, dtype=str)
    frame = frame[frame["t"].notna() & (frame["t"] != "-9999")]
    # 2018-01-01;00:00 or 2019/01/01;0000 UTC
    hours = frame["hour"].str.replace(" UTC", "", regex=False).str.replace(":", "", regex=False)
    text = frame["date"].str.replace("/", "-", regex=False) + " " + hours.str[:2] + ":" + hours.str[2:4]
    utc = pd.to_datetime(text, utc=True)
    rows = list(zip(utc, frame["t"].str.replace(",", ".", regex=False).astype(float)))
    status, lines, errors = run("station", "--record", path, "--utc-offset", "-4")
    assert status == 0, errors
    assert lines[0]["source"] == "inmet" and lines[0]["clock"] == "UTC (inmet)"
    assert_read_as(lines, expected_bins(rows, -4, False))


# --- refusals and the hints they give ------------------------------------------------------------

def hints(errors):
    """The options a message tells the user to set: --name or "key" (the station file's key for
    the option of that name)."""
    found = set(re.findall(r"--[a-z][a-z-]+", errors))
    found |= {"--" + key.replace("_", "-") for key in re.findall(r'"([a-z_]+)"', errors)}
    return found


REFUSED = {
    # What is refused, the options of the first try, the option a hint must name, and the
    # options with the hint followed (the reading then right).
    "two IEM stations": (lambda p: iem(p, "F", stations=("MDW", "ORD")), ["--utc-offset", "-6"],
                         "--station-id", ["--utc-offset", "-6", "--station-id", "MDW"], -6, True),
    "two LCD stations": (lambda p: lcd(p, metric=True, stations=("72534014819", "72530094846")),
                         ["--utc-offset", "-6"], "--station-id",
                         ["--utc-offset", "-6", "--station-id", "72534014819"], -6, True),
    "two Open-Meteo locations": (lambda p: open_meteo(p, locations=2), ["--utc-offset", "1"],
                                 "--station-id", ["--utc-offset", "1", "--station-id", "0"], 1,
                                 False),
    "tmpf read as °C": (lambda p: iem(p, "F"), ["--utc-offset", "-6", "--temperature-column",
                                                 "tmpf", "--temperature-unit", "C"],
                        "--temperature-unit", ["--utc-offset", "-6", "--temperature-column",
                                               "tmpf"], -6, True),
    "no station time": (lambda p: isd_lite_gz(p), ["--latitude", "48.77", "--longitude", "2.2"],
                        "--utc-offset", ["--latitude", "48.77", "--longitude", "2.2",
                                         "--utc-offset", "1"], 1, False),
    "a fixed zone with a preset": (lambda p: isd_lite_gz(p), ["--latitude", "48.77",
                                                              "--longitude", "2.2", "--utc-offset",
                                                              "1", "--time-zone", "+01:00"],
                                   "--utc-offset", ["--latitude", "48.77", "--longitude", "2.2",
                                                    "--utc-offset", "1"], 1, False),
}


@pytest.mark.parametrize("name", list(REFUSED))
def test_refused_with_a_hint_that_reads_right(tmp_path, name):
    make, options, hint, followed, offset, nearest = REFUSED[name]
    path = tmp_path / "record.csv"
    rows = make(path)
    status, lines, errors = run("station", "--record", path, *options)
    assert status != 0 and not lines, lines
    assert hint in hints(errors), errors
    status, lines, errors = run("station", "--record", path, *followed)
    assert status == 0, errors
    assert_read_as(lines, expected_bins(rows, offset, nearest))


def test_every_hint_of_the_missing_clock_reads_right(tmp_path):
    """The refusal of a record without the station's time names two ways out; both read right,
    for a source on UTC and for one on the station's own time."""
    for make, place, nearest in ((isd_lite_gz, ["--latitude", "48.77", "--longitude", "2.2"], False),
                                 (lambda p: lcd(p, metric=True), [], True)):
        path = tmp_path / "record"
        rows = make(path)
        status, _, errors = run("station", "--record", path, *place)
        assert status == 2
        assert "--utc-offset" in errors and "--time-zone" in errors, errors
        zone = "Europe/Paris" if place else "America/Chicago"
        offset = 1 if place else -6
        for follow in (["--utc-offset", str(offset)], ["--time-zone", zone]):
            status, lines, errors = run("station", "--record", path, *place, *follow)
            assert status == 0, (follow, errors)
            assert_read_as(lines, expected_bins(rows, offset, nearest))


def test_spring_change_skipped_on_request(tmp_path):
    """A civil-time file written without care for the spring change: the hour that does not
    exist is refused, naming nonexistent_times; skipped on request, the rest read on the zone."""
    path = tmp_path / "civil.csv"
    zone = ZoneInfo("Europe/Berlin")
    rows = []
    with open(path, "w", encoding="utf-8") as out:
        out.write("time,t\n")
        start = datetime(2021, 3, 20)
        for hour in range(24 * 16):
            naive = start + timedelta(hours=hour)  # every hour of the clock, 02:00 of 28 March too
            value = round(5 + 4 * math.sin(2 * math.pi * (naive.hour - 9) / 24) + hour % 3, 1)
            out.write(f"{naive:%Y-%m-%d %H:%M},{value}\n")
            local = naive.replace(tzinfo=zone)
            if local.astimezone(timezone.utc).astimezone(zone).replace(tzinfo=None) == naive:
                rows.append((local.astimezone(timezone.utc), value))
    options = ["--latitude", "52.5", "--longitude", "13.4", "--time-zone", "Europe/Berlin",
               "--time-column", "time", "--temperature-column", "t"]
    status, _, errors = run("station", "--record", path, *options)
    assert status == 1 and "--nonexistent-times" in hints(errors), errors
    status, lines, errors = run("station", "--record", path, *options, "--nonexistent-times", "skip")
    assert status == 0, errors
    assert lines[0]["nonexistent"] == 1
    assert_read_as(lines, expected_bins(rows, 1, False))


def test_bad_record_in_english(tmp_path):
    path = tmp_path / "bad.csv"
    path.write_text("time,temp\n2021-01-01T00:00,1\n")
    args = ["station", "--record", path, "--latitude", "50", "--longitude", "10", "--utc-offset",
            "1", "--time-column", "time", "--temperature-column", "tmp"]
    status, _, english = run(*args, env={"LANG": "en_US.UTF-8"})
    assert status == 1 and english.startswith(f'Observations file "{path}", line 1: the header'), english
    for russian_locale in ("ru_RU.UTF-8", "C"):
        status, _, russian = run(*args, env={"LANG": russian_locale})
        assert russian.startswith(f'Файл наблюдений "{path}", строка 1: в заголовке'), russian
