#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages
configure_and_build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
