#!/usr/bin/env bash
# Writes the test disc into DIR: DIR/disc.gdi with its tracks and the program
# image DIR/boot.bin, a disc of invented content (not the game) on which the
# program runs from its boot scene through the first chapter's stage:
#   tools/run.sh --disc DIR/disc.gdi --boot DIR/boot.bin --window
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)" --target make_test_disc sorvane
exec "$build/testkit/make_test_disc" "$1"
