#!/usr/bin/env bash
# Builds Quobix and runs it. Without a display it runs on a virtual one (Xvfb) for a few seconds,
# saves a frame as a PNG, ends the program with the Up key and says where the picture is.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

install_missing $BUILD_PACKAGES
[ -n "${DISPLAY:-}" ] || install_missing $DISPLAY_PACKAGES
cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
cmake --build build --parallel "$(nproc)" >/dev/null

if [ -n "${DISPLAY:-}" ]; then
  exec build/quobix "$@"
fi

work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

build/quobix "$@" &
quobix=$!
sleep 3
picture=build/quobix-frame.png
build/tools/quobix-grab Quobix "$picture"
# The pointer over the window gives it the keyboard: there is no window manager.
xdotool mousemove 20 20
xdotool key Up
status=0
wait "$quobix" || status=$?
echo "Quobix ran for 3 seconds on a virtual display and ended with status $status."
echo "A frame of it is in $(pwd)/$picture"
exit "$status"
