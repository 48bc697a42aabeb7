"""fit_many: every cell as a single fit would give it, broadcasting of the place and month, and
cells that cannot be fitted marked without spoiling the others."""

import json

import numpy as np
import pytest

import diurnal_temp as dt

KEYS = ["kDay", "TGround", "kNight", "T0", "Rms", "MaxDev"]
S = dt.STATUS


def grid_from_station(station):
    """The months of a station as cells of a grid: (month,) × bins."""
    months = station.months
    hours = station.bins(months[0])
    assert all(np.array_equal(station.bins(m), hours) for m in months)
    return months, hours, np.array([station.observed(m) for m in months])


@pytest.mark.parametrize("free", [False, True])
def test_cells_equal_single_fits(station_file, free):
    station = dt.Station.load(station_file)
    months, hours, observed = grid_from_station(station)
    cells = dt.fit_many(observed, hours, latitude=station.latitude,
                        longitude=station.longitude, month=months, utc_offset=station.utc_offset, k_night=station.k_night,
                        free_knight=free)
    for i, month in enumerate(months):
        single = dt.fit(station, month, free_knight=free)
        for key in KEYS:
            assert cells[key][i] == getattr(single, key), (month, key)
    assert (cells["status"] == S["FITTED"]).all()


def misaligned(values):
    """A C-contiguous copy of values whose data starts one byte past an 8-byte boundary, as a
    buffer received by a Dask worker may."""
    values = np.ascontiguousarray(values, dtype=np.float64)
    raw = np.zeros(values.nbytes + 8, dtype=np.uint8)
    start = (-raw.ctypes.data) % 8 + 1
    out = raw[start:start + values.nbytes].view(np.float64).reshape(values.shape)
    out[...] = values
    assert not out.flags.aligned and out.flags.c_contiguous
    return out


def test_unaligned_arrays_are_read_as_aligned_ones(station_file):
    station = dt.Station.load(station_file)
    months, hours, observed = grid_from_station(station)
    place = dict(utc_offset=station.utc_offset, k_night=station.k_night, free_knight=True)
    aligned = dt.fit_many(observed, hours, latitude=station.latitude,
                          longitude=station.longitude, month=months, **place)
    shifted = dt.fit_many(misaligned(observed), misaligned(hours),
                          latitude=misaligned(np.full(len(months), station.latitude)),
                          longitude=station.longitude,
                          month=misaligned(np.array(months, dtype=float)), **place)
    for key in KEYS + ["status"]:
        assert np.array_equal(aligned[key], shifted[key], equal_nan=True), key


def test_broadcasting_and_threads(station_file):
    station = dt.Station.load(station_file)
    months, hours, observed = grid_from_station(station)
    # A (lat, lon, bin) grid: the same day in every cell, the places along two axes.
    grid = np.broadcast_to(observed[1], (3, 2, len(hours)))
    latitude = np.array([[40.0], [52.0], [60.0]])
    longitude = np.array([[5.0, 13.0]])
    place = dict(latitude=latitude, longitude=longitude, month=7, utc_offset=1)
    one = dt.fit_many(grid, hours, **place, free_knight=True, threads=1)
    two = dt.fit_many(grid, hours, **place, free_knight=True, threads=2)
    for key in KEYS + ["status"]:
        assert one[key].shape == (3, 2)
        assert np.array_equal(one[key], two[key], equal_nan=True)
    single = dt.fit(station, 7, free_knight=True)
    assert one["kDay"][1, 1] == single.kDay
    # Another place is another sun: another kDay.
    assert one["kDay"][0, 0] != one["kDay"][1, 1]


def test_bad_cells_get_nan_and_a_status(station_file):
    station = dt.Station.load(station_file)
    months, hours, observed = grid_from_station(station)
    day = observed[0]
    two_left = np.full_like(day, np.nan)
    two_left[[3, 15]] = day[[3, 15]]
    cases = [  # (observed, latitude, month, status)
        (day, 52.0, 1, S["FITTED"]),
        (two_left, 52.0, 1, S["MISSING_VALUES"]),
        (day, 80.0, 12, S["NO_SUN"]),
        (day, 52.0, 13, S["BAD_PLACE"]),
        (day, 91.0, 1, S["BAD_PLACE"]),
        (day, 52.0, 1.5, S["BAD_PLACE"]),
    ]
    cells = dt.fit_many(np.array([c[0] for c in cases]), hours,
                        latitude=[c[1] for c in cases], longitude=13.0,
                        month=[c[2] for c in cases], utc_offset=1, free_knight=True)
    assert list(cells["status"]) == [c[3] for c in cases]
    assert np.isfinite(cells["kDay"][0])
    for key in KEYS:
        assert np.isnan(cells[key][1:]).all()


@pytest.mark.parametrize("masked", [False, True])
def test_a_bin_without_a_value_is_left_out(station_file, masked):
    """As a station's record leaves out a bin without values: the cell is fitted to the others,
    whether the bin is NaN or masked (netCDF4's masked arrays)."""
    station = dt.Station.load(station_file)
    months, hours, observed = grid_from_station(station)
    gaps = observed.copy()
    gaps[0, 5] = np.nan
    gaps[1, [0, 7, 23]] = np.nan
    if masked:
        gaps = np.ma.masked_invalid(gaps)
        gaps.data[np.isnan(gaps.data)] = -32767  # what lies under the mask is not read
    place = dict(latitude=station.latitude, longitude=station.longitude,
                 utc_offset=station.utc_offset, free_knight=True)
    cells = dt.fit_many(gaps, hours, month=months, **place)
    for i, left_out in [(0, [5]), (1, [0, 7, 23])]:
        kept = np.setdiff1d(np.arange(len(hours)), left_out)
        alone = dt.fit_many(observed[i, kept], hours[kept], month=months[i], **place)
        for key in KEYS + ["status"]:
            assert cells[key][i] == alone[key], key
        assert cells["bins"][i] == len(kept)


def test_fixed_knight_follows_its_cells(station_file):
    station = dt.Station.load(station_file)
    months, hours, observed = grid_from_station(station)
    cells = dt.fit_many(observed[:1].repeat(2, axis=0), hours, latitude=52.0, longitude=13.0,
                        month=1, utc_offset=1, k_night=[2.0, 4.0])
    assert list(cells["kNight"]) == [2.0, 4.0]
    assert cells["kDay"][0] == dt.fit(station, 1, k_night=2.0).kDay


def test_first_cell_in_a_process_equals_later_ones(station_file):
    """A Dask worker fits its first cell in a fresh process: the same digits as after others."""
    import subprocess
    import sys
    code = ("import numpy as np, diurnal_temp as dt\n"
            "h = np.arange(24.0)\n"
            "obs = -21 + 3 * np.cos((h - 15) / 24 * 2 * np.pi)\n"
            "print(repr(dt.fit_many(obs[None, :], h, latitude=-60, longitude=-170, month=1)['kDay'][0]))\n")
    fresh = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                           check=True).stdout.strip()
    station = dt.Station.load(station_file)
    dt.fit(station, 7, free_knight=True)
    hours = np.arange(24.0)
    observed = -21 + 3 * np.cos((hours - 15) / 24 * 2 * np.pi)
    later = [dt.fit_many(observed[None, :], hours, latitude=-60, longitude=-170, month=1)["kDay"][0]
             for _ in range(2)]
    assert [repr(value) for value in later] == [fresh, fresh]


def test_answers_the_observations_cannot_determine_are_flagged():
    """The model's determinability rule: numbers kept, the status says they are no answer."""
    hours = np.arange(24.0)
    day = -30 + 0.3 * np.cos((hours - 15) / 24 * 2 * np.pi)  # warmest at 15 h
    cases = [  # (observed, latitude, month, status)
        (day, -89.997, 12, S["FLAT_RESPONSE"]),  # the sun's height barely changes all day
        (day[::-1], 52.0, 1, S["NON_POSITIVE_KDAY"]),  # warmest when the sun is down
        (day, 52.0, 1, S["FITTED"]),
    ]
    cells = dt.fit_many(np.array([c[0] for c in cases]), hours,
                        latitude=[c[1] for c in cases], longitude=0.0,
                        month=[c[2] for c in cases])
    assert list(cells["status"]) == [c[3] for c in cases]
    assert np.isfinite(cells["kDay"]).all()
    assert cells["kDay"][1] <= 0
