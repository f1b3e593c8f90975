#!/usr/bin/env bash
# Builds Quobix and runs it, handing it this script's arguments. Without a display it runs on a
# virtual one (Xvfb) until it has drawn a frame, saves that frame as a PNG, ends the program with
# the Up key and says where the picture is.
# Usage: run.sh [--arm] [--es] [--] [PROGRAM ARGUMENTS...]
# Each build is a preset's: the machine's (linux, into build/) by default; --arm the armel program
# (armel, build-arm/) on an emulated XScale PXA270, the handheld's processor; --es the program on
# OpenGL ES 1.1 over EGL, with freeglut's ES build (es, build-es/); both, the armel one of that
# (arm-es, build-arm-es/). "--" ends the script's own options: run.sh -- --arm hands --arm on.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/common.sh

arm=no
es=no
while [ $# -gt 0 ]; do
  case $1 in
  --arm) arm=yes ;;
  --es) es=yes ;;
  --)
    shift
    break
    ;;
  *) break ;;
  esac
  shift
done
case $arm-$es in
no-no) preset=linux build=build ;;
yes-no) preset=armel build=build-arm ;;
no-yes) preset=es build=build-es ;;
yes-yes) preset=arm-es build=build-arm-es ;;
esac

# All in one go: without a display, the virtual one's packages too.
packages="$BUILD_PACKAGES $MESA_PACKAGES"
[ -n "${DISPLAY:-}" ] || packages="$packages $DISPLAY_PACKAGES"
[ $es = no ] || packages="$packages $FREEGLUT_SOURCE_PACKAGES"
[ $arm = no ] || packages="$packages $ARMEL_PACKAGES"
install_missing --build-depends $packages || exit 1
[ $arm = no ] || bash scripts/armel-sysroot.sh build-armel-sysroot

# Configures a preset's tree without its tests and builds the targets.
build_targets() { # build_targets PRESET TARGET...
  local preset=$1
  shift
  cmake --preset "$preset" -DBUILD_TESTING=OFF >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)" --target "$@" >/dev/null
}
# Without a display the frame is saved by the machine's own grabber, an X client like any other,
# whichever build the program is of: the ES builds have no tools.
grab=build/tools/quobix-grab
if [ -n "${DISPLAY:-}" ]; then
  build_targets $preset quobix
elif [ $preset = linux ]; then
  build_targets linux quobix quobix-grab
else
  build_targets linux quobix-grab
  build_targets $preset quobix
fi
# The build's program runs through the emulator that an armel tree names, a word a line.
runner=()
[ $arm = no ] || mapfile -t runner <"$build/emulator"

if [ -n "${DISPLAY:-}" ]; then
  exec "${runner[@]}" "$build/quobix" "$@"
fi

# How long Xvfb may take to report its display, and the program to end after the Up key. The
# grabber waits by itself for the program's window and its first frame.
display_seconds=10
end_seconds=10

work=$(mktemp -d)
quobix=
xvfb=
cleanup() {
  [ -n "$quobix" ] && kill -9 "$quobix" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

xvfb_start 1024x768x24 "$work/display" /dev/null
if ! xvfb_wait "$display_seconds"; then
  echo "Xvfb did not report a display, so Quobix has nothing to run on." >&2
  exit 1
fi
export DISPLAY=$display

# Once the program has ended, says so, with its status and WHEN, and fails.
fail_if_ended() { # fail_if_ended WHEN
  not_running "$quobix" || return 0
  local status=0
  wait "$quobix" || status=$?
  quobix=
  echo "Quobix ended with status $status $1." >&2
  exit 1
}

"${runner[@]}" "$build/quobix" "$@" &
quobix=$!
picture=$build/quobix-frame.png
if ! "$grab" Quobix "$picture"; then
  fail_if_ended "before a frame of it could be saved"
  echo "Could not save a frame of the Quobix window." >&2
  exit 1
fi
# The pointer over the window gives it the keyboard: there is no window manager.
if ! xdotool mousemove 20 20 || ! xdotool key Up; then
  echo "xdotool could not press the Up key in the Quobix window; it has been stopped." >&2
  echo "A frame of it is in $(pwd)/$picture"
  exit 1
fi
if ! wait_for "$end_seconds" not_running "$quobix"; then
  echo "Quobix was still running $end_seconds seconds after the Up key; it has been stopped." >&2
  echo "A frame of it is in $(pwd)/$picture"
  exit 1
fi
status=0
wait "$quobix" || status=$?
quobix=
where="a virtual display"
[ $es = no ] || where="$where, on OpenGL ES 1.1 over EGL"
[ $arm = no ] || where="$where, on an emulated XScale PXA270"
echo "Quobix ran on $where and ended with status $status."
echo "A frame of it is in $(pwd)/$picture"
exit "$status"
