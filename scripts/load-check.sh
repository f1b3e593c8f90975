#!/usr/bin/env bash
# The suite under load: runs every test of a built tree under CTest while stress-ng keeps busy each
# core the suite may use, RUNS times over, and names every test that failed in any run.
# Usage: load-check.sh [--runs RUNS] [BUILD_DIR] [-- CTEST_ARGUMENTS...]
# BUILD_DIR is build unless given, built by scripts/test.sh; RUNS is 3 unless given. The cores are
# those this script may run on, all of the machine's unless it is held to some: under
# `taskset -c 0,1` the suite and the load share two. What follows -- goes to CTest (-R, -E...).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/suite-report.sh

usage() {
  echo "usage: $0 [--runs RUNS] [BUILD_DIR] [-- CTEST_ARGUMENTS...]" >&2
  exit 2
}
runs=3
build=
while [ $# -gt 0 ]; do
  case $1 in
  --runs)
    [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || usage
    runs=$2
    shift 2
    ;;
  --)
    shift
    break
    ;;
  -*) usage ;;
  *)
    [ -z "$build" ] || usage
    build=$1
    shift
    ;;
  esac
done
build=${build:-build}
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "$build holds no built tests: scripts/test.sh builds them." >&2
  exit 2
fi
install_missing $LOAD_PACKAGES || exit 1
command -v stress-ng >/dev/null || {
  echo "stress-ng is not on PATH, so there is no load to run the suite under." >&2
  exit 1
}

cores=$(nproc)
results=$build/load-check
rm -rf "$results"
mkdir -p "$results"
load=
# Ends the load; fails, saying how it ended, when it had already ended by itself.
stop_load() {
  [ -n "$load" ] || return 0
  local running=yes status=0
  kill -0 "$load" 2>/dev/null || running=no
  kill "$load" 2>/dev/null || true
  wait "$load" 2>/dev/null || status=$?
  load=
  [ "$running" = yes ] && return 0
  echo "stress-ng ended with status $status before the suite did: the load did not last." >&2
  return 1
}
trap stop_load EXIT

# Each test that failed, once a run it failed in.
failures=$results/failures
: >"$failures"
for run in $(seq "$runs"); do
  report=$PWD/$results/run-$run.xml
  log=$results/run-$run.log
  rm -f "$report"
  # A worker a core, busy for as long as the suite runs, at the suite's own priority.
  stress-ng --cpu "$cores" --quiet &
  load=$!
  started=$SECONDS
  run_ctest "$build" "$report" "$@" >"$log" 2>&1 || true
  stop_load || exit 1
  seconds=$((SECONDS - started))
  if [ ! -f "$report" ]; then
    echo "Run $run of $runs: CTest wrote no report; its output is in $log." >&2
    echo "(no report in run $run)" >>"$failures"
    continue
  fi
  failed=$(suite_failures "$report")
  total=$(suite_report_cases "$report" | wc -l)
  if [ -z "$failed" ]; then
    echo "Run $run of $runs on $cores cores under load: all $total tests passed in $seconds s."
  else
    echo "Run $run of $runs on $cores cores under load: $(wc -l <<<"$failed") of $total tests failed" \
      "in $seconds s (their output is in $log):"
    sed 's/^/  /' <<<"$failed"
    printf '%s\n' "$failed" >>"$failures"
  fi
done

if [ ! -s "$failures" ]; then
  echo "Under load on $cores cores, every test passed in each of $runs runs."
  exit 0
fi
echo "Under load on $cores cores, tests failed; how many of the $runs runs each failed in:"
sort "$failures" | uniq -c | sort -k1,1nr -k2 | awk '{ count = $1; sub(/^ *[0-9]+ /, ""); print "  " $0 ": " count }'
exit 1
