#!/usr/bin/env bash
# Reading a station's record against awk: the same 1,000,000 hourly rows, month-hour means by
# `awk -F,` and by `diurnal-temp-cli station`. Prints the best wall time of several runs of each
# and their ratio (the goal: the command line in at most half awk's time).
#   bench/station_vs_awk.sh [BUILD_DIR] [ROWS] [RUNS]
set -euo pipefail
build=${1:-build}
rows=${2:-1000000}
runs=${3:-5}
cli="$build/cli/diurnal-temp-cli"
maker="$build/bench/make_station_record"
for program in "$cli" "$maker"; do
    [ -x "$program" ] || { echo "not built: $program" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$maker" "$scratch" "$rows"
echo "record: $rows rows, $(du -h "$scratch/hourly.csv" | cut -f1)"

month_hour_means_awk() {
    awk -F, 'NR > 1 && $2 != "NA" { k = substr($1, 6, 2) substr($1, 12, 2); s[k] += $2; n[k]++ }
             END { for (k in s) print k, s[k] / n[k] }' "$scratch/hourly.csv"
}
month_hour_means_cli() {
    "$cli" station --station "$scratch/station.json"
}

# Best wall time of `runs` runs, in seconds; the output goes to a file, as a user would keep it.
best_time() {
    local best="" start end seconds
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >"$scratch/out"
        end=$(date +%s%N)
        seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$seconds
        fi
    done
    echo "$best"
}

month_hour_means_cli >/dev/null 2>"$scratch/err" || {
    echo "diurnal-temp-cli has no working 'station' command:" >&2
    cat "$scratch/err" >&2
    exit 1
}
awk_seconds=$(best_time month_hour_means_awk)
cli_seconds=$(best_time month_hour_means_cli)
echo "awk -F, ($(awk -W version 2>/dev/null | head -1 || echo awk)): ${awk_seconds} s"
echo "diurnal-temp-cli station: ${cli_seconds} s"
awk -v a="$awk_seconds" -v c="$cli_seconds" \
    'BEGIN { printf "ratio cli/awk: %.2f (goal: at most 0.50)\n", c / a }'
