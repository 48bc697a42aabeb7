#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time.
#   scripts/fuzz.sh              60 seconds a target
#   FUZZ_SECONDS=3600 scripts/fuzz.sh
# New inputs that raise coverage are kept in build-fuzz/corpus/; crashes are written to
# build-fuzz/ as crash-* files and make the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages clang libfuzzer-14-dev libclang-rt-14-dev
seconds=${FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DDIURNAL_FUZZ=ON
cmake --build build-fuzz -j2 --target fuzz_number_reader fuzz_jpeg_loader
for target in number_reader jpeg_loader; do
    mkdir -p "build-fuzz/corpus/$target"
    echo "Fuzzing $target for $seconds s"
    (cd build-fuzz && "fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=1024 \
        -malloc_limit_mb=512 -timeout=10 -print_final_stats=1 \
        "corpus/$target" "../fuzz/corpus/$target")
done
