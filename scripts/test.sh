#!/usr/bin/env bash
# Builds Quobix with its tests and runs every one of them. Tests that need an X server start
# their own Xvfb. With --sanitize, builds into build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the suite there. A test that did not run is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

# Runs the suite of one build folder under CTest and fails unless every test ran and passed.
# CTest's status covers failures and a run with no tests; it passes skipped and disabled tests,
# which its JUnit report counts in the attributes of its one testsuite element. That element is
# CTest's own: the report escapes every "<" of the tests' names and output.
run_suite() { # run_suite BUILD_DIR
  local build=$1 report=$PWD/$1/ctest-junit.xml header count
  rm -f "$report"
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error --output-junit "$report"
  [ -f "$report" ] && header=$(tr '\n' ' ' <"$report" | sed -n 's/.*<testsuite\([^>]*\)>.*/\1/p')
  [ -n "${header:-}" ] || {
    echo "FAIL: CTest wrote no report of its tests to $report" >&2
    return 1
  }
  for count in skipped disabled; do
    if ! grep -qE "[[:space:]]$count=\"0\"" <<<"$header"; then
      echo "FAIL: tests in $build did not run (CTest lists them above); every test must run." >&2
      return 1
    fi
  done
}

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

install_missing --build-depends $BUILD_PACKAGES $MESA_PACKAGES $DISPLAY_PACKAGES $TEST_PACKAGES $WINDOWS_PACKAGES $ARMEL_PACKAGES ||
  exit 1
cmake -S . -B "$build" -DBUILD_TESTING=ON -DQUOBIX_REQUIRE_ALL_TESTS=ON "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
run_suite "$build"
