#!/usr/bin/env bash
# Builds Quobix with its tests and runs every one of them. Tests that need an X server start
# their own Xvfb. With --sanitize, builds into build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the suite there.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

build=build
options=(-DQUOBIX_SANITIZE=OFF)
if [ "${1:-}" = --sanitize ]; then
  build=build-sanitize
  options=(-DQUOBIX_SANITIZE=ON)
fi

install_missing $BUILD_PACKAGES $DISPLAY_PACKAGES $TEST_PACKAGES $WINDOWS_PACKAGES
cmake -S . -B "$build" -DBUILD_TESTING=ON -DQUOBIX_REQUIRE_ALL_TESTS=ON "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
