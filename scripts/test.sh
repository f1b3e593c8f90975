#!/usr/bin/env bash
# Builds Quobix in every build (the presets windows, armel, es and arm-es, then linux with the tests
# of them all) and runs every test. Tests that need an X server start their own Xvfb. With
# --sanitize, builds the machine's own into build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs its suite there. A test that did not run is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

# The suite run under CTest, and what its report says: the tests that failed and how long each
# group took.
. scripts/suite-report.sh

# Runs the suite of one build folder under CTest and fails unless every test ran and passed.
# CTest's status covers failures and a run with no tests; it passes skipped and disabled tests,
# which its JUnit report counts in the attributes of its one testsuite element. That element is
# CTest's own: the report escapes every "<" of the tests' names and output.
run_suite() { # run_suite BUILD_DIR
  local build=$1 report=$PWD/$1/ctest-junit.xml header count
  rm -f "$report"
  run_ctest "$build" "$report"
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

preset=linux
case "$#:${1:-}" in
0:) ;;
1:--sanitize) preset=sanitize ;;
*)
  echo "usage: $0 [--sanitize]" >&2
  exit 2
  ;;
esac
build=build
[ "$preset" = linux ] || build=build-$preset

install_missing --build-depends $BUILD_PACKAGES $MESA_PACKAGES $DISPLAY_PACKAGES $TEST_PACKAGES $WINDOWS_PACKAGES \
  $FREEGLUT_SOURCE_PACKAGES $ARMEL_PACKAGES $CACHE_PACKAGES || exit 1
# Every compiler the builds run goes through ccache, freeglut's builds and the tests' own trees
# included. Paths under the source tree are hashed relative to it, and the build folder not at
# all, so a fresh clone elsewhere finds what an earlier one compiled (whose debug information
# then names the earlier one's build folder).
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
# Configures and builds each preset in turn, where the machine's build finds it.
build_presets() { # build_presets PRESET...
  local other
  for other; do
    cmake --preset "$other" >/dev/null || return 1
    cmake --build --preset "$other" --parallel "$(nproc)" || return 1
  done
}

# The machine's build tests every build: the others are made first. The armel builds wait for
# their sysroot; the rest build beside it, as each of these steps alone leaves cores idle for
# much of its time. The output of each line of builds is shown once it has ended, unmixed. Under
# the sanitizers only the machine's own behaviours run again.
if [ "$preset" = linux ]; then
  logs=$(mktemp -d)
  trap 'rm -rf "$logs"' EXIT
  (bash scripts/armel-sysroot.sh build-armel-sysroot && build_presets armel arm-es) >"$logs/armel" 2>&1 &
  armel=$!
  build_presets windows es >"$logs/others" 2>&1 &
  others=$!
  built=yes
  wait "$others" || built=no
  cat "$logs/others"
  wait "$armel" || built=no
  cat "$logs/armel"
  rm -rf "$logs"
  trap - EXIT
  [ $built = yes ] || exit 1
fi
cmake --preset "$preset" -B "$build" -DQUOBIX_REQUIRE_ALL_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# Whether the tests pass or not, where the time went.
build_seconds=$SECONDS
trap 'suite_times "$build/ctest-junit.xml" "$build_seconds" "$((SECONDS - build_seconds))"' EXIT
run_suite "$build"
