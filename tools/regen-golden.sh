#!/usr/bin/env bash
# Writes the golden images of tests/golden anew from the current drawing code. Run it after
# a deliberate change of the look, then look at every changed image before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/golden}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKESTRILON_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target win16_tests progman_tests kestrilon_tests
KESTRILON_REGEN_GOLDEN=1 "$build/tests/win16_tests" --gtest_filter='GdiGolden.*:MenuGolden.*:MoveSizeGolden.*:ComboGolden.*:ListBoxGrid.*Golden*:ListBoxGrid.Empty*:EditDraw.Golden*'
KESTRILON_REGEN_GOLDEN=1 "$build/tests/progman_tests" --gtest_filter='DesktopGolden.*'
KESTRILON_REGEN_GOLDEN=1 "$build/tests/kestrilon_tests" --gtest_filter='KestrilonGolden.*'
git status --short tests/golden
