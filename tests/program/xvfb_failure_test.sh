#!/bin/sh
# A test program whose Xvfb cannot start must fail and say why: not pass its tests as skipped.
# Usage: xvfb_failure_test.sh [EMULATOR...] TEST_PROGRAM
set -u
. "$(dirname "$0")/../support/shell/shell_test.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An Xvfb that ends at once, as one does that finds no usable screen.
stand_in "$work" Xvfb 'echo "no screens found" >&2; exit 1'

PATH="$work/bin:$PATH" "$@" >"$work/output" 2>&1
status=$?
cat "$work/output"
if [ "$status" -eq 0 ]; then
  echo "FAIL: the test program ended with status 0 without an X server"
  exit 1
fi
if ! grep -q 'Xvfb did not start: Xvfb ended with status 1: no screens found' "$work/output"; then
  echo "FAIL: the test program did not say why it could not run"
  exit 1
fi
if grep -q 'SKIPPED' "$work/output"; then
  echo "FAIL: tests were skipped"
  exit 1
fi
