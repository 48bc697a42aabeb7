#!/bin/sh
# The skill tables of docs/model.md on the development set of real hourly records: writes a
# station file for each of its five records (Manaus's two yearly files joined into one, its 2019
# times written as its 2018 ones are) and runs daily_skill on each, printing its lines and the
# Markdown rows of the table. Build the benchmarks first (cmake --build build --target
# daily_skill).
#
#   bench/skill/dev_set.sh DATA_DIR [BUILD_DIR]
#
# DATA_DIR is the folder with manaus/, reno/, velizy/, vega/ and beijing/ (see its README).
set -eu
data=$(cd "$1" && pwd)
build=${2:-build}
skill="$build/bench/daily_skill"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    cat "$data"/manaus/*2018.CSV
    tail -n +10 "$data"/manaus/*2019.CSV |
        sed -E 's#^([0-9]{4})/([0-9]{2})/([0-9]{2});([0-9]{2})([0-9]{2}) UTC#\1-\2-\3;\4:\5#'
} >"$work/manaus.csv"
cat >"$work/manaus.json" <<JSON
{"name": "Manaus", "latitude": -3.1036, "longitude": -60.0156, "utc_offset": -4,
 "format": "inmet", "observations": "$work/manaus.csv"}
JSON
reno=$(ls "$data"/reno/*.csv)
cat >"$work/reno.json" <<JSON
{"name": "Reno", "latitude": 39.484, "longitude": -119.771, "utc_offset": -8, "format": "lcd",
 "observations": "$reno"}
JSON
cat >"$work/velizy.json" <<JSON
{"name": "Vélizy", "latitude": 48.774, "longitude": 2.202, "utc_offset": 1,
 "format": "isd-lite", "observations": "$(ls "$data"/velizy/*)"}
JSON
cat >"$work/vega.json" <<JSON
{"name": "Vega", "latitude": 65.7, "longitude": 11.85, "utc_offset": 1, "format": "isd-lite",
 "observations": "$(ls "$data"/vega/*)"}
JSON
cat >"$work/beijing.json" <<JSON
{"name": "Beijing", "latitude": 39.93, "longitude": 116.40, "utc_offset": 8,
 "observations": "$(ls "$data"/beijing/*.csv)", "time_column": ["year", "month", "day", "hour"],
 "time_format": "%Y %m %d %H", "temperature_column": "TEMP", "missing": "NA"}
JSON

rows=""
for station in manaus reno velizy vega beijing; do
    echo "== $station"
    out=$("$skill" "$work/$station.json" - "$work/$station.days.csv")
    echo "$out" | grep -v '^|'
    rows="$rows$(echo "$out" | grep '^|')
"
done
for station in manaus reno velizy vega beijing; do
    grep -v '^date,' "$work/$station.days.csv" | sed "s/^/$station:/"
done >"$work/all.days.csv"
echo "== all stations"
pooled=$("$skill" --pooled "$work/all.days.csv")
echo "$pooled" | grep -v '^|'
rows="$rows$(echo "$pooled" | grep '^|')
"
echo
echo "| station | days | model | Parton–Logan fitted | empirical curve | Parton–Logan published | model, default coefficients |"
echo "|---|---|---|---|---|---|---|"
printf "%s" "$rows"
