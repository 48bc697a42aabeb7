"""The grid example's pieces without a cluster: its result file with and without a NetCDF
writer, and its fit equal to fit_many."""

import argparse
import os
import sys

import numpy as np
import pytest
import xarray as xr

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
import grid_dask  # noqa: E402
import diurnal_temp as dt  # noqa: E402

OPTIONS = argparse.Namespace(utc_offset=0.0, k_night=3.0, free_knight=True, step=10.0)


@pytest.fixture
def grid():
    return grid_dask.synthetic_grid(3, 2)


def test_chunked_fit_equals_fit_many(grid):
    lazy = grid_dask.fit_grid(grid.chunk({"lat": 2, "lon": 1}), OPTIONS)
    assert lazy["kDay"].chunks is not None
    result = lazy.compute(scheduler="synchronous")
    latitude, longitude, month = xr.broadcast(grid["lat"], grid["lon"], grid["month"])
    cells = dt.fit_many(grid.values, grid["hour"].values, latitude=latitude.values,
                        longitude=longitude.values, month=month.values, free_knight=True)
    assert result["kDay"].dims == ("lat", "lon", "month")
    for name in grid_dask.RESULTS:
        assert np.array_equal(result[name].values, cells[name], equal_nan=True), name
    assert result.attrs["method"] == "least-squares" and result.attrs["free_knight"] == 1


def test_written_as_netcdf_or_npz(grid, tmp_path, monkeypatch):
    result = grid_dask.fit_grid(grid, OPTIONS)
    written = grid_dask.write(result, str(tmp_path / "fitted.nc"))
    assert written.endswith(".nc")
    assert np.array_equal(xr.open_dataset(written)["TGround"].values, result["TGround"].values,
                          equal_nan=True)
    monkeypatch.setattr(grid_dask, "netcdf_engine", lambda: None)
    written = grid_dask.write(result, str(tmp_path / "fitted.nc"))
    assert written.endswith("fitted.npz")
    archive = np.load(written)
    assert np.array_equal(archive["kDay"], result["kDay"].values, equal_nan=True)
    assert np.array_equal(archive["lat"], grid["lat"].values)


@pytest.mark.parametrize("shape, workers, chunks", [
    ((40, 60), 2, {"lat": 40, "lon": 15}),  # four equal tasks along the longer dimension
    ((60, 40), 2, {"lat": 15, "lon": 40}),
    ((3, 5), 2, {"lat": 2, "lon": 2}),  # more tasks than the longer dimension has cells
    ((1, 1), 4, {"lat": 1, "lon": 1}),
    ((721, 1440), 2, {"lat": 721, "lon": 29}),  # bounded by the cells a task holds
])
def test_default_chunks(shape, workers, chunks):
    grid = xr.DataArray(np.zeros(shape + (12, 24)), dims=("lat", "lon", "month", "hour"))
    assert grid_dask.default_chunks(grid, workers) == chunks


def test_a_chunk_is_a_few_tasks(grid):
    """The scheduler's work grows with the tasks and each hop from a task to the next is a
    round trip: a chunk is its slice of the input, its fit (the cells' places inside the task)
    and a task per result, nothing between them."""
    chunked = grid.chunk({"lat": 1, "lon": 1})
    lazy = grid_dask.fit_grid(chunked, OPTIONS)
    chunks = 3 * 2
    graph = dict(lazy.__dask_graph__())
    assert len(graph) <= chunks * (2 + len(grid_dask.RESULTS)), len(graph)
    def flat(keys):
        return [key for inner in keys for key in flat(inner)] if isinstance(keys, list) else [keys]

    def keys_in(task):
        return [part for part in task if isinstance(part, tuple) and part and
                isinstance(part[0], str) and part in graph]

    for key in flat(lazy["kDay"].data.__dask_keys__()):
        (fit,) = keys_in(graph[key])
        # The fit takes the chunk of the input (cells × hours) straight from the input.
        assert keys_in(graph[fit][1:]) == [(chunked.data.name, *key[1:], 0)]


def test_places_on_dask_too(grid):
    """kNight (or a clock) given as a Dask array of its own goes into each chunk's fit as the
    chunk's part of it, whatever its chunks."""
    latitude, longitude, month = xr.broadcast(grid["lat"], grid["lon"], grid["month"])
    k_night = 2.0 + latitude / 100 + month / 10
    lazy = dt.fit_dataset(grid.chunk({"lat": 2, "lon": 1}), hour_dim="hour", month="month",
                          k_night=k_night.chunk({"lat": 1, "month": 5}))
    assert lazy["kDay"].chunks is not None
    result = lazy.compute(scheduler="synchronous")
    cells = dt.fit_many(grid.values, grid["hour"].values, latitude=latitude.values,
                        longitude=longitude.values, month=month.values, k_night=k_night.values)
    for name in grid_dask.RESULTS:
        assert np.array_equal(result[name].values, cells[name], equal_nan=True), name
    assert result.attrs["k_night"] == "per cell"
