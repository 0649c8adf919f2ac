#!/usr/bin/env bash
# Builds the desktop and starts it with Program Manager and Kestrilon on the sample drive:
# in a window when a display is there, otherwise it runs the bundled demo and says where
# its screenshots are. Extra arguments go to kestrilon-desktop (for example
# --script FILE, --demo, --scale 2; --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRILON_TESTS=OFF -DKESTRILON_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running the demo scenario instead of the window."
  echo "  Run a scenario:  $0 --script tests/scenarios/NAME.txt"
  echo "  Run the demo:    $0 --demo   (screenshots in ./kestrilon-demo/)"
fi
exec "$build/desktop/kestrilon-desktop" "$@"
