#!/usr/bin/env bash
# The Xvfb display and the fresh Wine prefix that all Wine tests share: "setup" makes them in
# STATE_DIR and leaves the X server running, with DESKTOP_USER (desktop_user.exe) on Wine's
# desktop; "cleanup" ends them and removes everything. The tests read the display's name from
# STATE_DIR/display and Wine's settings, NAME=value a line, from STATE_DIR/environment; the locales
# of the code page cases are in STATE_DIR/locale; STATE_DIR/*.pid record, as "PID START", the
# processes that the programs need all along. Every wait is bounded, and a failure names the
# tool, how it ended and the last lines it wrote.
# Usage: wine_session.sh setup STATE_DIR WINE DESKTOP_USER | cleanup STATE_DIR WINE
set -euo pipefail
. "$(dirname "$0")/../../scripts/common.sh"

action=$1 state=$(realpath -m "$2") wine=$3 desktop_user=${4:-}
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver) || wineserver=

readonly xvfb_seconds=60 wineboot_seconds=600 server_seconds=120 stop_seconds=10
readonly tries=3 shown_lines=15
# Wine's own start-up race, cured by running the same command again: a process that read the
# prefix's note of its server's folder while another was still writing it.
readonly wine_race='please try running the same command again'

# Fails with the message and the last lines that the tool wrote to LOG.
fail_showing() { # fail_showing LOG MESSAGE
  local log=$1
  shift
  [ -s "$log" ] || fail "$*; it wrote nothing"
  fail "$*; its last lines:"$'\n'"$(tail -n "$shown_lines" "$log")"
}

# How a tool with this exit status ended.
ended() { # ended STATUS
  if [ "$1" -gt 128 ]; then echo "was killed by signal $(($1 - 128))"; else echo "ended with status $1"; fi
}

# Runs a command bounded by SECONDS, its output in LOG; sets status (124: the time ran out).
run_logged() { # run_logged SECONDS LOG COMMAND...
  local seconds=$1 log=$2
  shift 2
  status=0
  timeout "$seconds" "$@" </dev/null >"$log" 2>&1 || status=$?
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

# When a process started, in clock ticks since boot: with its pid, it names one process for good.
started() { # started PID
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  echo "$stat" | cut -d' ' -f20
}

# The X server this state started, while it runs: by now its pid alone may name another process.
our_xvfb() {
  local pid start
  { read -r pid start <"$state/xvfb.pid"; } 2>/dev/null || return 1
  [ -n "$start" ] && [ "$(started "$pid")" = "$start" ] && echo "$pid"
}

stop_xvfb() {
  local pid
  pid=$(our_xvfb) || return 0
  kill "$pid" 2>/dev/null || return 0
  wait_for "$stop_seconds" not_running "$pid" || kill -KILL "$pid" 2>/dev/null || true
}

# Ends the session's Wine server and X server, so that neither outlives the state: a server that
# lingers writes into a prefix being removed, or serves the next one.
stop_servers() {
  if [ -f "$state/environment" ]; then
    read_settings
    if [ -n "$wineserver" ] && [ -d "$WINEPREFIX" ]; then
      timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
    fi
  fi
  stop_xvfb
}

# Starts Xvfb and sets display. One that ends before it reports a display, as one may while many
# servers start and end at the same moment, is tried again.
start_xvfb() {
  local log=$state/xvfb.log
  for try in $(seq "$tries"); do
    # In a session of its own it runs on after this script, for the tests; it is recorded at once,
    # so that cleanup finds it however this script ends.
    xvfb_start 1280x1024x24 "$state/display.number" "$log" setsid
    echo "$xvfb $(started "$xvfb")" >"$state/xvfb.pid"
    status=0
    xvfb_wait "$xvfb_seconds" || status=$?
    [ "$status" -ne 0 ] || return 0
    if [ "$status" -eq 2 ]; then
      stop_xvfb
      fail_showing "$log" "Xvfb reported no display within $xvfb_seconds seconds"
    fi
    status=0
    wait "$xvfb" || status=$?
    [ "$try" -eq "$tries" ] || echo "Xvfb $(ended "$status") before it reported a display; trying again" >&2
  done
  fail_showing "$log" "Xvfb $(ended "$status") before it reported a display, $tries times"
}

# Makes the prefix, trying again, from a fresh one, only after Wine's own start-up race.
make_prefix() {
  local log=$state/wineboot.log
  for try in $(seq "$tries"); do
    if [ "$try" -gt 1 ]; then
      timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
      rm -rf "$WINEPREFIX"
    fi
    # Making a prefix copies all of Wine's DLLs: slow on a busy machine.
    DISPLAY=$display run_logged "$wineboot_seconds" "$log" "$wine" wineboot -i
    [ "$status" -ne 124 ] || fail_showing "$log" "wineboot did not make a prefix within $wineboot_seconds seconds"
    [ "$status" -ne 0 ] || return 0
    grep -q "$wine_race" "$log" || break
    echo "wineboot $(ended "$status") in a start-up race of Wine's (try $try of $tries): $(tail -n 1 "$log")" >&2
  done
  fail_showing "$log" "wineboot $(ended "$status") without making a prefix"
}

# Windows as its users have it: Windows 10 (Wine 8 makes a Windows 7 prefix), which tells a program
# its version only when the program's manifest declares it, and DPI scaling on. With that off
# (DpiScalingVer unset, Wine's default) Wine makes every program aware of each monitor's DPI,
# whatever its manifest says; 0x1018 is Windows 10's own value.
set_windows_10() {
  local log=$state/registry.log setting key name type value
  for setting in 'HKCU\Software\Wine|Version|REG_SZ|win10' 'HKCU\Control Panel\Desktop|DpiScalingVer|REG_DWORD|0x1018'; do
    IFS='|' read -r key name type value <<<"$setting"
    DISPLAY=$display run_logged "$server_seconds" "$log" "$wine" reg add "$key" /v "$name" /t "$type" /d "$value" /f
    [ "$status" -eq 0 ] || fail_showing "$log" "wine reg add $key /v $name $(ended "$status")"
  done
}

# Starts desktop_user.exe, which stays on Wine's desktop until the Wine server ends, and waits
# until it is there. Wine closes a desktop a second after its last program has gone, and its
# server (which Debian's wineserver starts with -p0) shuts down as soon as it has no program left:
# it refuses new programs and kills, with 1, any still there two seconds later. A program started
# while the desktop closes can be left on it, away from every program started after it. With this
# one there, the cases never leave the desktop or the server empty.
start_desktop_user() {
  # The Wine server that its Wine starts writes here too: the tests show what it said with a failure.
  desktop_user_log=$state/desktop-user.log
  DISPLAY=$display setsid "$wine" "$desktop_user" </dev/null >"$desktop_user_log" 2>&1 &
  desktop_user_pid=$!
  wait_for "$server_seconds" desktop_user_settled ||
    fail_showing "$desktop_user_log" "desktop_user.exe was not on the desktop within $server_seconds seconds"
  if grep -q '^ready' "$desktop_user_log"; then
    record_keepers
    return 0
  fi
  status=0
  wait "$desktop_user_pid" || status=$?
  fail_showing "$desktop_user_log" "desktop_user.exe $(ended "$status") before it was on the desktop"
}

# Records the processes that the session's programs need all along, each as "PID START": the
# tests name any that has gone when a program fails. The Wine server is the one working in the
# prefix's server folder, which Wine names by the prefix's device and inode numbers and makes
# under TMPDIR, or under /run/user/UID where the system has that.
record_keepers() {
  local proc folder
  echo "$desktop_user_pid $(started "$desktop_user_pid")" >"$state/desktop-user.pid"
  folder=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/cwd" 2>/dev/null)" in
    */wine*/"$folder")
      echo "${proc#/proc/} $(started "${proc#/proc/}")" >"$state/wineserver.pid"
      return 0
      ;;
    esac
  done
}

# Whether desktop_user.exe has said it is on the desktop, or has ended.
desktop_user_settled() {
  grep -q '^ready' "$desktop_user_log" || not_running "$desktop_user_pid"
}

case "$action" in
setup)
  [ -x "$wine" ] || fail "no Wine at $wine"
  [ -f "$desktop_user" ] || fail "no desktop_user.exe at '$desktop_user'"
  [ -n "$wineserver" ] || fail "no wineserver beside $wine or on the PATH"
  for tool in Xvfb timeout setsid localedef; do
    command -v "$tool" >/dev/null || fail "no $tool"
  done
  # What an earlier session left here must not run on into this one.
  stop_servers
  rm -rf "$state" || fail "could not remove the earlier state in $state"
  mkdir -p "$state/tmp" "$state/locale"
  write_settings
  read_settings
  start_xvfb
  make_prefix
  set_windows_10
  # The code page cases run under these, which the system need not have. They are made while the
  # Wine server winds down, which takes seconds of waiting.
  for locale in ru_RU ja_JP; do
    run_logged 120 "$state/localedef.log" localedef -i "$locale" -f UTF-8 "$state/locale/$locale.UTF-8"
    [ "$status" -eq 0 ] || fail_showing "$state/localedef.log" "localedef $(ended "$status") without making $locale.UTF-8"
  done
  run_logged "$server_seconds" "$state/wineserver.log" "$wineserver" -w
  [ "$status" -ne 124 ] ||
    fail_showing "$state/wineserver.log" "the Wine server did not end within $server_seconds seconds of wineboot"
  [ "$status" -eq 0 ] || fail_showing "$state/wineserver.log" "wineserver -w $(ended "$status") after wineboot"
  start_desktop_user
  echo "$display" >"$state/display"
  ;;
cleanup)
  stop_servers
  rm -rf "$state"
  ;;
*)
  fail "no action $action"
  ;;
esac
