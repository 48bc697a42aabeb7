"""The network command and network(): one table in input order whatever the jobs, failing
stations written with their reason and exit 1, files whole or not at all."""

import csv
import io
import json
import os
import signal
import subprocess

import numpy as np
import pandas as pd
import pytest

import diurnal_temp as dt
from conftest import CLI, DATA, cli_lines, run_cli

COLUMNS = ("station,name,latitude,longitude,month,bins,observed_mean,observed_range,method,"
           "kDay,TGround,kNight,T0,Rms,MaxDev,kNight_at_edge,warnings,error").split(",")
NUMBERS = ["kDay", "TGround", "kNight", "T0", "Rms", "MaxDev"]


@pytest.fixture
def network(tmp_path, station_file, months_station):
    """Two good stations and one that cannot be read, and a list file naming them."""
    absent = str(tmp_path / "absent.json")
    paths = [months_station, absent, station_file]
    listing = tmp_path / "stations.txt"
    listing.write_text("# three stations\n\n" + months_station + "\nabsent.json\n" +
                       os.path.basename(station_file) + "\r\n")
    return paths, str(listing)


def read_csv(text):
    return list(csv.DictReader(io.StringIO(text)))


def test_table_rows_columns_and_failures(network):
    paths, _ = network
    status, out, err = run_cli("network", *paths, "--free-knight", check=False)
    assert status == 1
    assert out.splitlines()[0] == ",".join(COLUMNS)
    rows = read_csv(out)
    assert [r["station"] for r in rows] == [paths[0]] * 12 + [paths[1]] + [paths[2]] * 12
    failed = rows[12]
    assert "absent.json" in failed["error"] and failed["month"] == "" and failed["kDay"] == ""
    assert "absent.json" in err
    assert [r["month"] for r in rows[:12]] == [str(m) for m in range(1, 13)]
    assert rows[1]["warnings"] == "no_data" and rows[1]["error"] == ""
    assert rows[13]["name"] == "Синтетическая, 52° с. ш."  # quoted: it holds a comma


@pytest.mark.parametrize("method,extra", [("least-squares", ["--free-knight"]),
                                          ("least-squares", []), ("auto", [])])
def test_numbers_equal_fit_command(station_file, method, extra):
    rows = read_csv(run_cli("network", station_file, "--method", method, *extra)[1])
    for row in rows:
        if row["warnings"] == "no_data":
            continue
        line = cli_lines("fit", "--station", station_file, "--month", row["month"],
                         "--method", method, *extra)[0]
        for key in NUMBERS:
            assert row[key] == repr(float(line[key])).removesuffix(".0") or \
                float(row[key]) == line[key] and row[key] == json.dumps(line[key]), key
        assert row["method"] == method


def test_same_table_whatever_the_jobs_and_from_a_list(network):
    paths, listing = network
    one = run_cli("network", *paths, "--jobs", 1, check=False)
    two = run_cli("network", *paths, "--jobs", 2, check=False)
    listed = run_cli("network", "--list", listing, "--jobs", 2, check=False)
    assert one[1] == two[1]
    assert [r["kDay"] for r in read_csv(listed[1])] == [r["kDay"] for r in read_csv(one[1])]
    assert one[0] == two[0] == listed[0] == 1


def test_jsonl_output_file(tmp_path, network):
    paths, _ = network
    target = tmp_path / "table.jsonl"
    status, out, _ = run_cli("network", *paths, "--output", target, check=False)
    assert status == 1 and out == ""
    lines = [json.loads(line) for line in target.read_text().splitlines()]
    assert len(lines) == 25 and list(lines[0]) == COLUMNS
    assert lines[12]["month"] is None and lines[12]["kDay"] is None and lines[12]["error"]
    assert lines[0]["kNight_at_edge"] is False
    assert [p.name for p in tmp_path.iterdir() if p.name.startswith("table")] == ["table.jsonl"]


@pytest.mark.parametrize("args,message", [
    (["--output", "table.txt"], ".csv or .jsonl"),
    (["--method", "auto", "--free-knight"], "--free-knight"),
    (["--jobs", "0"], "--jobs"),
    (["--list", "x.txt"], "--list"),
])
def test_misuse_is_status_2(months_station, args, message):
    status, _, err = run_cli("network", months_station, *args, check=False)
    assert status == 2 and message in err


def test_nothing_to_fit_is_misuse():
    status, _, err = run_cli("network", check=False)
    assert status == 2 and "network needs" in err


def test_unwritable_output_leaves_nothing(tmp_path, months_station):
    target = tmp_path / "missing" / "table.csv"
    status, _, err = run_cli("network", months_station, "--output", target, check=False)
    assert status == 1 and "missing" in err and not target.parent.exists()


def test_interrupt_leaves_no_file(tmp_path, months_station):
    target = tmp_path / "table.csv"
    listing = tmp_path / "many.txt"
    listing.write_text((months_station + "\n") * 400)
    process = subprocess.Popen([CLI, "network", "--list", listing, "--jobs", "1", "--method",
                                "auto", "--step", "1", "--output", target],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    # The table's temporary file exists once the work has begun.
    while process.poll() is None and not any(tmp_path.glob("table.csv.*")):
        pass
    process.send_signal(signal.SIGINT)
    process.communicate(timeout=120)
    assert process.returncode == 130
    assert sorted(p.name for p in tmp_path.iterdir()) == ["many.txt"]


def test_module_network_is_the_command_lines_table(network):
    paths, _ = network
    table = dt.network(paths, free_knight=True, jobs=2)
    assert isinstance(table, pd.DataFrame) and list(table.columns) == COLUMNS
    text = run_cli("network", *paths, "--free-knight", check=False)[1]
    expected = pd.read_csv(io.StringIO(text), keep_default_na=False, na_values=[""],
                           float_precision="round_trip")
    assert len(table) == len(expected) == 25
    # Months and bins stay integers, missing where a station could not be read.
    assert str(table["month"].dtype) == str(table["bins"].dtype) == "Int64"
    for key in NUMBERS + ["latitude", "observed_mean", "month"]:
        assert np.array_equal(table[key].astype(float).to_numpy(), expected[key].to_numpy(float),
                              equal_nan=True), key
    assert list(table["error"] != "") == list(expected["error"].fillna("") != "")
    assert list(table["warnings"]) == list(expected["warnings"].fillna(""))


def test_progress_line_on_a_terminal(tmp_path, months_station):
    import pty
    target = tmp_path / "table.csv"
    listing = tmp_path / "many.txt"
    # Some seconds of work on one job, well over the one second before the line shows.
    listing.write_text((months_station + "\n") * 400)
    terminal, stderr = pty.openpty()
    process = subprocess.Popen([CLI, "network", "--list", listing, "--jobs", "1", "--method",
                                "auto", "--step", "1", "--output", target],
                               stdout=subprocess.DEVNULL, stderr=stderr)
    os.close(stderr)
    shown = b""
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:  # the program has closed its end
            break
        if not chunk:
            break
        shown += chunk
    os.close(terminal)
    assert process.wait(timeout=300) == 0
    assert b"\rnetwork: " in shown and b"%" in shown
    assert shown.endswith(b"\r\x1b[K")  # cleared at the end
    assert len(read_csv(target.read_text())) == 4800


def test_numbers_no_answer_are_warned(tmp_path):
    """A day warmest at 3 h, when the sun is down: kDay ≤ 0, written but flagged."""
    from conftest import write_record
    write_record(tmp_path / "night.csv", peak=3)
    station = tmp_path / "night.json"
    station.write_text(json.dumps({
        "name": "night", "latitude": 52.0, "longitude": 13.0, "utc_offset": 1,
        "observations": "night.csv", "time_column": "date",
        "temperature_column": "temperature"}))
    status, out, _ = run_cli("network", station, check=False)
    rows = [r for r in read_csv(out) if r["month"] in ("1", "7")]
    assert status == 0
    assert [r["warnings"] for r in rows] == ["ill_conditioned;non_positive_kday"] * 2
    assert all(float(r["kDay"]) <= 0 for r in rows)
