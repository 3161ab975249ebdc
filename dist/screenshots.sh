#!/bin/sh
# Draws both windows headless with the worked example into docs/planner.png
# and docs/calculator.png, the report with long figures into
# docs/planner-long-numbers.png, and the variants window with three variants
# and with a sweep into docs/variants.png and docs/variants-sweep.png, the
# pictures of the README. Run it again after a change of the windows' look.
#   dist/screenshots.sh [build folder]    (build/release by default)
# The build folder is configured when it is not yet; the tool is built in it.
set -eu
cd "$(dirname "$0")/.."

build="${1:-build/release}"
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZOLVENT_BENCHMARKS=OFF
cmake --build "$build" --target screenshot
QT_QPA_PLATFORM=offscreen "$build/dist/screenshot" docs
