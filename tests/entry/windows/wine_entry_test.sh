#!/usr/bin/env bash
# The Windows entry on Wine: one case per run, sharing a Wine prefix and an Xvfb display that
# "setup" makes and "cleanup" removes (through tests/support/wine_session.sh).
# Usage: wine_entry_test.sh CASE STATE_DIR WINE ENTRY_PROBE_EXE TOOLKIT_WINDOW_EXE
# Every wait is bounded; what a case needs and cannot find makes it fail.
set -euo pipefail

case_name=$1 state=$2 wine=$3 probe=$4 toolkit_window=$5

export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A UTF-8 locale that every Debian system has: Wine then reads Unix paths as UTF-8 and uses
# Windows-1252 as the ANSI code page. The cases for other code pages use locales that setup makes
# in the state folder, since the system need not have them.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE
ansi_code_page=WINDOWS-1252

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -x "$wine" ] || fail "no Wine at $wine"

hex() { od -An -tx1 -v | tr -d ' \n'; }

# The ANSI code page's bytes of a Unix path as the Windows program sees it, on drive Z:.
windows_path_hex() { printf 'Z:%s' "${1//\//\\}" | iconv -f UTF-8 -t "$ansi_code_page" | hex; }
ansi_hex() { printf '%s' "$1" | iconv -f UTF-8 -t "$ansi_code_page" | hex; }

wait_for() { # wait_for SECONDS COMMAND...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

gone() { ! kill -0 "$1" 2>/dev/null; }

session="$(dirname "$0")/../../support/wine_session.sh"
if [ "$case_name" = setup ]; then
  for tool in localedef iconv; do
    command -v "$tool" >/dev/null || fail "no $tool"
  done
  bash "$session" setup "$state" "$wine"
  mkdir -p "$state/locale"
  for locale in ru_RU ja_JP; do
    localedef -i "$locale" -f UTF-8 "$state/locale/$locale.UTF-8" || fail "localedef could not make $locale.UTF-8"
  done
  exit 0
fi

if [ "$case_name" = cleanup ]; then
  bash "$session" cleanup "$state" "$wine"
  exit 0
fi

[ -s "$state/display" ] || fail "no Wine set-up: run the setup case first"
export DISPLAY="$(cat "$state/display")"
work=$(mktemp -d "$state/case.XXXXXX")
cd "$work"
toolkit_pid=
finish() {
  touch "$work/quit"
  if [ -n "$toolkit_pid" ]; then
    wait_for 30 gone "$toolkit_pid" || kill "$toolkit_pid" 2>/dev/null || true
    wait "$toolkit_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

# Opens a window of the toolkit's class with the given title, and a decoy that takes the foreground.
open_toolkit_window() {
  "$wine" "$toolkit_window" "$1" </dev/null >/dev/null 2>&1 &
  toolkit_pid=$!
  wait_for 60 grep -qx Decoy foreground.txt 2>/dev/null || fail "the toolkit window did not open"
}

foreground() { cat foreground.txt 2>/dev/null; }

# Runs the probe with the given Windows command line words; sets status.
run_probe() {
  status=0
  timeout 120 "$wine" "$@" </dev/null >/dev/null 2>&1 || status=$?
}

# With a toolkit window titled TITLE open, the probe must bring that window forward, handing
# SetForegroundWindow its plain handle, and end with 0 before main.
expect_brought_forward() { # expect_brought_forward TITLE
  open_toolkit_window "$1"
  run_probe "$probe" some words
  [ "$status" -eq 0 ] || fail "exit status $status with '$1' open, expected 0"
  [ ! -f probe-output.txt ] || fail "main was called although '$1' was open"
  [ "$(cat foreground-call.txt 2>/dev/null)" = "$(cat toolkit-window.txt)" ] ||
    fail "SetForegroundWindow got '$(cat foreground-call.txt 2>/dev/null)', not the window's plain handle $(cat toolkit-window.txt)"
  wait_for 30 grep -qx "$1" foreground.txt || fail "foreground is '$(foreground)', not the window titled '$1'"
}

field() { sed -n "s/^$1 //p" probe-output.txt; }

expect_main_called() { # expect_main_called ARGC PROBE_PATH [ARGV1_HEX]
  [ "$status" -eq 7 ] || fail "exit status $status, not main's 7"
  [ -f probe-output.txt ] || fail "main was not called"
  [ "$(field argc)" = "$1" ] || fail "argc $(field argc), expected $1"
  [ "$(field argv0)" = "$(windows_path_hex "$2")" ] || fail "argv[0] $(field argv0), expected $(windows_path_hex "$2")"
  if [ $# -gt 2 ]; then
    [ "$(field argv1)" = "$3" ] || fail "argv[1] $(field argv1), expected $3"
  fi
  [ "$(field terminated)" = yes ] || fail "argv has no null entry after the last"
}

# Uses one of the locales that setup made, and the ANSI code page Windows gives it.
use_locale() { # use_locale NAME CODE_PAGE
  export LOCPATH="$state/locale" LC_ALL=$1
  ansi_code_page=$2
}

# Runs a copy of the probe from a folder and under a name of its own, with the words as its
# command line, and expects both in the ANSI code page.
run_non_ascii_probe() { # run_non_ascii_probe FOLDER NAME WORD...
  local folder=$1 name=$2
  shift 2
  mkdir "$folder"
  cp "$probe" "$folder/$name"
  run_probe "$work/$folder/$name" "$@"
  expect_main_called 2 "$work/$folder/$name" "$(ansi_hex "$*")"
}

case "$case_name" in
running_quobix_is_brought_forward)
  expect_brought_forward Quobix
  ;;
title_in_other_case_is_quobix_too)
  # Windows finds a window by its title without regard to case.
  expect_brought_forward quobix
  ;;
other_toolkit_window_does_not_block)
  open_toolkit_window "Other demo"
  run_probe "$probe"
  expect_main_called 1 "$probe"
  [ ! -f foreground-call.txt ] || fail "the entry brought a window forward: $(cat foreground-call.txt)"
  [ "$(foreground)" = Decoy ] || fail "the foreground is '$(foreground)', not the decoy"
  ;;
empty_command_line)
  run_probe "$probe"
  expect_main_called 1 "$probe"
  ;;
quoted_command_line)
  # Wine builds the command line from these words as: one "two three"
  run_probe "$probe" one "two three"
  expect_main_called 2 "$probe" "$(printf '%s' 'one "two three"' | hex)"
  ;;
windows_1252_path_and_command_line)
  # é is E9, € is 80 and ï is EF in Windows-1252.
  [ "$(ansi_hex 'café naïve 5€')" = 636166e9206e61ef7665203580 ] || fail "iconv does not know Windows-1252"
  run_non_ascii_probe "Quobix café" "quobix€.exe" "naïve" "5€"
  ;;
windows_1251_path_and_command_line)
  use_locale ru_RU.UTF-8 WINDOWS-1251
  run_non_ascii_probe "Квобикс" "кубик.exe" "привет," "мир"
  ;;
shift_jis_path_and_command_line)
  # Code page 932 takes two bytes for each of these characters.
  use_locale ja_JP.UTF-8 CP932
  run_non_ascii_probe "キューブ" "立方体.exe" "回転" "する"
  ;;
*)
  fail "no case $case_name"
  ;;
esac
echo "PASS: $case_name"
