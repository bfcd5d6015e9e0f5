#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds everything with assertions on
# (Debug) and runs every test under CTest, inside a virtual X display for the GUI tests.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${OMBRIX_TEST_BUILD_DIR:-$root/build}"

"$root/tools/install-deps.sh"

# Cache hits across clones and build folders: paths are hashed relative to the checkout.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" --parallel "$(nproc)"

cd "$build"
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure --parallel "$(nproc)" "$@"
