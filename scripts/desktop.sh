#!/usr/bin/env bash
# Builds the desktop and starts it with Program Manager and Kestrilon on the sample drive.
# Extra arguments go to kestrilon-desktop (for example --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRILON_TESTS=OFF -DKESTRILON_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/desktop/kestrilon-desktop" "$@"
