#!/usr/bin/env bash
# Builds Quobix with its tests and runs every one of them. Tests that need an X server start
# their own Xvfb. With --sanitize, builds into build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the suite there. A test that did not run is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

build=build
options=(-DQUOBIX_SANITIZE=OFF)
case "$#:${1:-}" in
0:) ;;
1:--sanitize)
  build=build-sanitize
  options=(-DQUOBIX_SANITIZE=ON)
  ;;
*)
  echo "usage: $0 [--sanitize]" >&2
  exit 2
  ;;
esac

install_missing $BUILD_PACKAGES $DISPLAY_PACKAGES $TEST_PACKAGES $WINDOWS_PACKAGES $ARMEL_PACKAGES
cmake -S . -B "$build" -DBUILD_TESTING=ON -DQUOBIX_REQUIRE_ALL_TESTS=ON "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

log="$build/ctest.log"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" 2>&1 | tee "$log"
# CTest passes a run in which tests were skipped or could not start; this suite does not.
if grep -qE '\*\*\*Skipped|Not Run|did not run|No tests were found' "$log"; then
  echo "FAIL: some tests did not run (see above); every test must run." >&2
  exit 1
fi
