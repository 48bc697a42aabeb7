#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time.
#   scripts/fuzz.sh              60 seconds a target
#   FUZZ_SECONDS=3600 scripts/fuzz.sh
# New inputs that raise coverage are kept in build-fuzz/corpus/; crashes, and inputs that take
# longer than the target's timeout, are written to build-fuzz/ as crash-* and timeout-* files
# and make the script fail. The picture loader is fuzzed with files up to 64 KB and 5 seconds
# an input, from the seeds in fuzz/corpus/ and the hand-made ones of fuzz/make_seeds.cpp (many
# scans, restart floods, huge headers), so that its bounds on scans and work are fuzzed too.
# The station reader is fuzzed with inputs up to 16 KB (a few fields past the longest a record
# may hold) and 10 seconds an input, from the hand-written station files, records in each
# source's layout, daily records (CSV, GHCN-Daily and its .dly), timestamps and whole stations
# of fuzz/corpus/station_reader/, with the reader's words in fuzz/station_reader.dict.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages clang libfuzzer-14-dev libclang-rt-14-dev
seconds=${FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DDIURNAL_FUZZ=ON
cmake --build build-fuzz -j2 --target fuzz_number_reader fuzz_jpeg_loader \
    fuzz_station_reader make_jpeg_seeds
mkdir -p build-fuzz/seeds/jpeg_loader
build-fuzz/fuzz/make_jpeg_seeds build-fuzz/seeds/jpeg_loader
declare -A options=(
    [number_reader]="-timeout=10"
    [jpeg_loader]="-timeout=5 -max_len=65536"
    [station_reader]="-timeout=10 -max_len=16384 -dict=../fuzz/station_reader.dict"
)
for target in number_reader jpeg_loader station_reader; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/seeds/$target"
    echo "Fuzzing $target for $seconds s"
    # shellcheck disable=SC2086 # the options are words
    (cd build-fuzz && "fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=1024 \
        -malloc_limit_mb=512 ${options[$target]} -print_final_stats=1 \
        "corpus/$target" "../fuzz/corpus/$target" "seeds/$target")
done
