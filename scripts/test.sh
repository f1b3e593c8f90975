#!/usr/bin/env bash
# Builds Quobix with its tests and runs every one of them. Tests that need an X server start
# their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

install_missing $BUILD_PACKAGES $DISPLAY_PACKAGES $TEST_PACKAGES
build=build
cmake -S . -B "$build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
