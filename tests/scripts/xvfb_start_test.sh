#!/usr/bin/env bash
# scripts/common.sh's Xvfb, which the Wine tests share and run.sh runs the program on: once its
# last client has left, it still holds what that client left, where a server that reset would not
# (nor, while it reset, let the next client in).
# Usage: xvfb_start_test.sh SOURCE_DIR
set -u
. "$1/scripts/common.sh"
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

xvfb_start 64x64x24 "$work/number" "$work/xvfb.log"
xvfb_wait 60 || { echo "FAIL: Xvfb reported no display: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=$display
root=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
[ -n "$root" ] || { echo "FAIL: xdotool found no root window on $display"; exit 1; }
# Each xdotool is a client of its own, the only one while it runs.
for round in 1 2 3; do
  xdotool set_window --name "left by client $round" "$root" || { echo "FAIL: xdotool cannot name the root window"; exit 1; }
  name=$(xdotool getwindowname "$root")
  [ "$name" = "left by client $round" ] || {
    echo "FAIL: after its last client left, the display no longer held its root window's name (read '$name'): it reset"
    exit 1
  }
done
echo "PASS: the display kept its state after its last client left, 3 times"
