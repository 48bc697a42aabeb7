#!/usr/bin/env bash
# Reading a record in the Russian weather archive's layout against mawk: ROWS rows of local civil
# time with daylight saving (Europe/Moscow, 2004 onwards, every 10 minutes, its 2011 and 2014
# changes of standard time included), 13 quoted ";" fields as the archive writes them, one a
# Cyrillic text with a comma, "dd.mm.yyyy HH:MM" newest first. mawk computes the month × hour
# means of the times as written (it ignores the zone: the least work a reading can do);
# diurnal-temp-cli station --record computes them on the station's standard time with its preset
# and the zone. Prints the best wall time of several runs of each, as whole processes, their ratio
# (the goal: the command line in at most half mawk's time) and the largest resident memory of
# each (the reader streams: its memory stays flat however long the record).
#   bench/record_vs_mawk.sh [BUILD_DIR] [ROWS] [RUNS]
set -euo pipefail
build=${1:-build}
rows=${2:-1000000}
runs=${3:-3}
cli="$build/cli/diurnal-temp-cli"
[ -x "$cli" ] || { echo "not built: $cli" >&2; exit 1; }
command -v mawk >/dev/null || { echo "mawk is not installed" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
record="$scratch/27612.csv"

# The record, newest row first, as the archive writes it.
TZ=Europe/Moscow mawk -v rows="$rows" 'BEGIN {
    print "# Метеостанция Москва (ВДНХ), Россия, WMO_ID=27612, выборка с 01.01.2004, все дни"
    print "# Кодировка: UTF-8"
    print "# Информация предоставлена сайтом \"Расписание Погоды\", rp5.ru"
    print "# Пожалуйста, при использовании данных, ссылайтесь на сайт."
    print "# Обозначения метеопараметров см. на сайте."
    print "#"
    print "\"Местное время в Москве (ВДНХ)\";\"T\";\"Po\";\"P\";\"Pa\";\"U\";\"DD\";\"Ff\";\"ff10\";\"ff3\";\"N\";\"WW\";\"W1\";"
    start = 1072904400 # 2004-01-01 00:00 in Moscow
    for (i = rows - 1; i >= 0; i--) {
        t = start + 600 * i
        hour = (t / 3600) % 24
        value = 10 * sin((hour - 9) * 3.14159 / 12) + 8 * sin(t / 5022000) + (i % 7) / 10
        printf "\"%s\";\"%.1f\";\"745.2\";\"760.1\";\"-0.3\";\"81\";\"Ветер, дующий с северо-запада\";\"2\";\"\";\"\";\"100%%.\";\"\";\"\";\n",
               strftime("%d.%m.%Y %H:%M", t), value
    }
}' >"$record"
echo "record: $rows rows, $(du -h "$record" | cut -f1)"

month_hour_means_mawk() {
    mawk -F';' '
        /^#/ { next }
        !header { header = 1; next }
        {
            gsub(/"/, "", $1); gsub(/"/, "", $2)
            if ($2 == "") next
            key = substr($1, 4, 2) " " substr($1, 12, 2)
            sum[key] += $2; n[key]++
        }
        END { for (k in sum) print k, sum[k] / n[k] }' "$record"
}
month_hour_means_cli() {
    "$cli" station --record "$record" --latitude 55.83 --longitude 37.63 \
        --time-zone Europe/Moscow --utc-offset 3 --min-count 1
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
# Alternated, so that a change of the machine's load falls on both alike.
mawk_seconds="" cli_seconds=""
for ((round = 0; round < runs; round++)); do
    m=$(runs=1 best_time month_hour_means_mawk)
    c=$(runs=1 best_time month_hour_means_cli)
    if [ -z "$mawk_seconds" ] || mawk -v a="$m" -v b="$mawk_seconds" 'BEGIN { exit !(a < b) }'; then mawk_seconds=$m; fi
    if [ -z "$cli_seconds" ] || mawk -v a="$c" -v b="$cli_seconds" 'BEGIN { exit !(a < b) }'; then cli_seconds=$c; fi
done
echo "mawk -F';' ($(mawk -W version 2>/dev/null | head -1)): ${mawk_seconds} s," \
     "peak $(peak_memory bash -c "$(declare -f month_hour_means_mawk); record=$record; month_hour_means_mawk") MB"
echo "diurnal-temp-cli station --record: ${cli_seconds} s," \
     "peak $(peak_memory "$cli" station --record "$record" --latitude 55.83 --longitude 37.63 \
        --time-zone Europe/Moscow --utc-offset 3 --min-count 1) MB"
mawk -v a="$mawk_seconds" -v c="$cli_seconds" \
    'BEGIN { printf "ratio cli/mawk: %.2f (goal: at most 0.50)\n", c / a }'
