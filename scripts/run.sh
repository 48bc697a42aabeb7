#!/usr/bin/env bash
# Installs what is missing, builds in build/ (the same build as scripts/test.sh) and opens the
# program. It reads its month pictures from the directory it starts in: build/pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages
configure_and_build
cd build/pictures
exec ../app/diurnal-temp "$@"
