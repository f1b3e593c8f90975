#!/usr/bin/env bash
# The Xvfb display and the fresh Wine prefix that a set of Wine tests shares: "setup" makes them
# in STATE_DIR (the display's name in STATE_DIR/display, the prefix in STATE_DIR/prefix) and
# leaves the X server running; "cleanup" ends it and removes everything. Every wait is bounded.
# Usage: wine_session.sh setup|cleanup STATE_DIR WINE
set -euo pipefail

action=$1 state=$2 wine=$3
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver) || wineserver=
# No Mono or Gecko prompt while the prefix is made; the tests run Wine with the same settings.
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case "$action" in
setup)
  [ -x "$wine" ] || fail "no Wine at $wine"
  [ -n "$wineserver" ] || fail "no wineserver beside $wine or on the PATH"
  for tool in Xvfb timeout; do
    command -v "$tool" >/dev/null || fail "no $tool"
  done
  rm -rf "$state"
  mkdir -p "$state"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display.number" </dev/null >/dev/null 2>&1 &
  echo $! >"$state/xvfb.pid"
  xvfb=$(cat "$state/xvfb.pid")
  for _ in $(seq 600); do
    [ -s "$state/display.number" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$state/display.number" ] || fail "Xvfb did not report a display (it ended, or took over 60 seconds)"
  display=":$(tr -d '\n' <"$state/display.number")"
  # Making a prefix copies all of Wine's DLLs: slow on a busy machine.
  DISPLAY=$display timeout 600 "$wine" wineboot -i >/dev/null 2>&1 ||
    fail "wineboot did not make a prefix within 600 seconds"
  timeout 120 "$wineserver" -w || fail "the Wine server did not end within 120 seconds of wineboot"
  echo "$display" >"$state/display"
  ;;
cleanup)
  if [ -d "$WINEPREFIX" ] && [ -n "$wineserver" ]; then
    timeout 60 "$wineserver" -k 2>/dev/null || true
  fi
  [ -f "$state/xvfb.pid" ] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
  rm -rf "$state"
  ;;
*)
  fail "no action $action"
  ;;
esac
