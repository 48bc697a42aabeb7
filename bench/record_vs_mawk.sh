#!/usr/bin/env bash
# Reading a record in the Russian weather archive's layout against mawk: 2,000,000 rows of local
# civil time with daylight saving (Europe/Berlin, 1996 onwards, every 10 minutes), quoted ";"
# fields, "dd.mm.yyyy HH:MM" newest first. Both compute the month × hour means on the station's
# standard time (UTC+1): mawk with mktime under TZ, diurnal-temp-cli station --record with its
# preset. Prints the best wall time of several runs of each, their ratio (the goal: the command
# line in at most half mawk's time) and the largest resident memory of each (the reader streams:
# its memory stays flat however long the record).
#   bench/record_vs_mawk.sh [BUILD_DIR] [ROWS] [RUNS]
set -euo pipefail
build=${1:-build}
rows=${2:-2000000}
runs=${3:-3}
cli="$build/cli/diurnal-temp-cli"
[ -x "$cli" ] || { echo "not built: $cli" >&2; exit 1; }
command -v mawk >/dev/null || { echo "mawk is not installed" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
record="$scratch/27612.csv"

# The record, newest row first, as the archive writes it.
TZ=Europe/Berlin mawk -v rows="$rows" 'BEGIN {
    print "# Метеостанция Берлин, Германия, WMO_ID=10384, выборка с 01.01.1996, все дни"
    print "# Кодировка: UTF-8"
    print "# Информация предоставлена сайтом \"Расписание Погоды\", rp5.ru"
    print "# Пожалуйста, при использовании данных, ссылайтесь на сайт."
    print "# Обозначения метеопараметров см. на сайте."
    print "#"
    print "\"Местное время в Берлине\";\"T\";\"Po\";\"P\";\"U\";\"WW\";"
    start = 820454400 # 1996-01-01 00:00 UTC
    for (i = rows - 1; i >= 0; i--) {
        t = start + 600 * i
        hour = (t / 3600) % 24
        value = 10 * sin((hour - 9) * 3.14159 / 12) + 8 * sin(t / 5022000) + (i % 7) / 10
        printf "\"%s\";\"%.1f\";\"745.2\";\"760.1\";\"81\";\"\";\n",
               strftime("%d.%m.%Y %H:%M", t), value
    }
}' >"$record"
echo "record: $rows rows, $(du -h "$record" | cut -f1)"

month_hour_means_mawk() {
    TZ=Europe/Berlin mawk -F';' '
        /^#/ || NR == 0 { next }
        !header { header = 1; next }
        {
            gsub(/"/, "", $1); gsub(/"/, "", $2)
            if ($2 == "") next
            split($1, dt, /[. :]/)
            utc = mktime(dt[3] " " dt[2] " " dt[1] " " dt[4] " " dt[5] " 00")
            standard = utc + 3600
            key = strftime("%m %H", standard, 1)
            sum[key] += $2; n[key]++
        }
        END { for (k in sum) print k, sum[k] / n[k] }' "$record"
}
month_hour_means_cli() {
    "$cli" station --record "$record" --latitude 52.47 --longitude 13.40 \
        --time-zone Europe/Berlin --utc-offset 1 --min-count 1
}

# Best wall time of `runs` runs, in seconds; the output goes to a file, as a user would keep it.
best_time() {
    local best="" start end seconds
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >"$scratch/out"
        end=$(date +%s%N)
        seconds=$(mawk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
        if [ -z "$best" ] || mawk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$seconds
        fi
    done
    echo "$best"
}

# The largest resident memory of one run, in MB.
peak_memory() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | mawk '{ printf "%.1f", $1 / 1024 }'
}

month_hour_means_cli >"$scratch/cli" 2>"$scratch/err" || {
    echo "diurnal-temp-cli station --record failed:" >&2
    cat "$scratch/err" >&2
    exit 1
}
head -c 300 "$scratch/cli"; echo " …"
mawk_seconds=$(best_time month_hour_means_mawk)
cli_seconds=$(best_time month_hour_means_cli)
echo "mawk -F';' ($(mawk -W version 2>/dev/null | head -1)): ${mawk_seconds} s," \
     "peak $(peak_memory bash -c "$(declare -f month_hour_means_mawk); record=$record; month_hour_means_mawk") MB"
echo "diurnal-temp-cli station --record: ${cli_seconds} s," \
     "peak $(peak_memory "$cli" station --record "$record" --latitude 52.47 --longitude 13.40 \
        --time-zone Europe/Berlin --utc-offset 1 --min-count 1) MB"
mawk -v a="$mawk_seconds" -v c="$cli_seconds" \
    'BEGIN { printf "ratio cli/mawk: %.2f (goal: at most 0.50)\n", c / a }'
