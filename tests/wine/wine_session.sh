#!/usr/bin/env bash
# The Xvfb display and the fresh Wine prefix that all Wine tests share: "setup" makes them in
# STATE_DIR and leaves the X server running; "cleanup" ends it and removes everything. The tests
# read the display's name from STATE_DIR/display and Wine's settings, NAME=value a line, from
# STATE_DIR/environment; the locales of the code page cases are in STATE_DIR/locale. Every wait is
# bounded. Usage: wine_session.sh setup|cleanup STATE_DIR WINE
set -euo pipefail

action=$1 state=$(realpath -m "$2") wine=$3
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver) || wineserver=

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Wine's settings, for this script and every test alike:
# - no Mono or Gecko prompt while the prefix is made;
# - Wine's own messages are not the programs' output;
# - a UTF-8 locale that every Debian system has: Wine then reads Unix paths as UTF-8 and uses
#   Windows-1252 as the ANSI code page;
# - the Wine server's folder (TMPDIR/wine-XXXXXX) goes with the state, not into /tmp.
write_settings() {
  cat >"$state/environment" <<EOF
WINEPREFIX=$state/prefix
WINEDEBUG=-all
WINEDLLOVERRIDES=mscoree,mshtml=
LC_ALL=C.UTF-8
TMPDIR=$state/tmp
EOF
}

read_settings() {
  local setting
  while IFS= read -r setting; do
    export "${setting?}"
  done <"$state/environment"
}

case "$action" in
setup)
  [ -x "$wine" ] || fail "no Wine at $wine"
  [ -n "$wineserver" ] || fail "no wineserver beside $wine or on the PATH"
  for tool in Xvfb timeout localedef; do
    command -v "$tool" >/dev/null || fail "no $tool"
  done
  rm -rf "$state"
  mkdir -p "$state/tmp" "$state/locale"
  write_settings
  read_settings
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
  # The code page cases run under these, which the system need not have.
  for locale in ru_RU ja_JP; do
    localedef -i "$locale" -f UTF-8 "$state/locale/$locale.UTF-8" || fail "localedef could not make $locale.UTF-8"
  done
  echo "$display" >"$state/display"
  ;;
cleanup)
  if [ -f "$state/environment" ]; then
    read_settings
    if [ -n "$wineserver" ]; then
      timeout 60 "$wineserver" -k 2>/dev/null || true
    fi
  fi
  [ -f "$state/xvfb.pid" ] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
  rm -rf "$state"
  ;;
*)
  fail "no action $action"
  ;;
esac
