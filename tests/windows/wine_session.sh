#!/usr/bin/env bash
# The Xvfb display and the fresh Wine prefix that the Wine tests of quobix.exe share: "setup"
# makes them in STATE_DIR (the display's name in STATE_DIR/display, the prefix in
# STATE_DIR/prefix) and leaves the X server running; "cleanup" ends it and removes everything.
# Usage: wine_session.sh setup|cleanup STATE_DIR WINE
set -euo pipefail

action=$1 state=$2 wine=$3
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
# As windows_program_test.cpp runs Wine; no Mono or Gecko prompt while the prefix is made.
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case "$action" in
setup)
  rm -rf "$state"
  mkdir -p "$state"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display.number" </dev/null >/dev/null 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$state/display.number" ] && break
    sleep 0.1
  done
  [ -s "$state/display.number" ] || fail "Xvfb did not start"
  display=":$(tr -d '\n' <"$state/display.number")"
  DISPLAY=$display "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
  "$wineserver" -w
  echo "$display" >"$state/display"
  ;;
cleanup)
  [ -d "$WINEPREFIX" ] && "$wineserver" -k 2>/dev/null || true
  [ -f "$state/xvfb.pid" ] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
  rm -rf "$state"
  ;;
*)
  fail "no action $action"
  ;;
esac
