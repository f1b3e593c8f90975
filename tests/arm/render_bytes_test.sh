#!/usr/bin/env bash
# quobix-render of the armel build, on the emulated PXA270, writes the same PNG file, byte for byte,
# as the machine's own build for each frame asked for: the same pixels from software floating point
# and the armel Mesa, and the same encoding.
# Usage: render_bytes_test.sh NATIVE_RENDER ARMEL_RENDER EMULATOR...
set -u
native=$1
armel=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
while read -r name arguments; do
  # shellcheck disable=SC2086 # the arguments are words
  if ! "$native" "$work/native.png" $arguments >"$work/native.out" 2>&1; then
    echo "FAIL: $name: the machine's quobix-render failed: $(cat "$work/native.out")"
    status=1
  elif ! "$@" "$armel" "$work/armel.png" $arguments >"$work/armel.out" 2>&1; then
    echo "FAIL: $name: the armel quobix-render failed: $(cat "$work/armel.out")"
    status=1
  elif ! cmp "$work/native.png" "$work/armel.png"; then
    echo "FAIL: $name: the two PNG files differ"
    status=1
  fi
done <<'CASES'
default-size-first-frame
screenshot 400 400 20
one-pixel 1 1 7
wide-last-frame-of-the-turn 640 360 359
CASES
# Options come before the output, so the icon's go in front of it.
if ! "$native" --alpha --fill 90 "$work/native.png" 64 64 16 || ! "$@" "$armel" --alpha --fill 90 "$work/armel.png" 64 64 16 ||
  ! cmp "$work/native.png" "$work/armel.png"; then
  echo "FAIL: icon: the two PNG files differ or were not made"
  status=1
fi
[ "$status" -eq 0 ] && echo "PASS: the same PNG files from both builds"
exit "$status"
