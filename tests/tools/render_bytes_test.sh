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
# render PNG COMMAND... -- WORD...: runs COMMAND with the words, PNG in place of the word OUT.
render() {
  local png=$1 command=() word
  shift
  while [ "$1" != -- ]; do
    command+=("$1")
    shift
  done
  shift
  for word in "$@"; do
    [ "$word" = OUT ] && word=$png
    command+=("$word")
  done
  "${command[@]}"
}
while read -r name words; do
  read -ra words <<<"$words"
  if ! render "$work/native.png" "$native" -- "${words[@]}" >"$work/native.out" 2>&1; then
    echo "FAIL: $name: the machine's quobix-render failed: $(cat "$work/native.out")"
    status=1
  elif ! render "$work/armel.png" "$@" "$armel" -- "${words[@]}" >"$work/armel.out" 2>&1; then
    echo "FAIL: $name: the armel quobix-render failed: $(cat "$work/armel.out")"
    status=1
  elif ! cmp "$work/native.png" "$work/armel.png"; then
    echo "FAIL: $name: the two PNG files differ"
    status=1
  fi
done <<'CASES'
default-size-first-frame OUT
screenshot OUT 400 400 20
one-pixel OUT 1 1 7
wide-last-frame-of-the-turn OUT 640 360 359
icon --alpha --fill 90 OUT 64 64 16
supersampled-icon --alpha --fill 90 --supersample 8 OUT 128 128 16
supersampled-opaque --supersample 3 OUT 100 60 33
CASES
[ "$status" -eq 0 ] && echo "PASS: the same PNG files from both builds"
exit "$status"
