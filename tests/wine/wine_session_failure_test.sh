#!/usr/bin/env bash
# wine_session.sh with tools that fail: each failure must be told by the tool's name, how it ended
# and its last lines, not as a timeout; only Wine's own start-up race and an X server that ends
# before it reports a display are tried again, a bounded number of times; cleanup ends the X server.
# Usage: wine_session_failure_test.sh SESSION_SCRIPT
set -uo pipefail
. "$(dirname "$0")/../support/shell/shell_test.sh"
session=$1
work=$(mktemp -d)
trap 'bash "$session" cleanup "$work/state" "$work/bin/wine64" >/dev/null 2>&1; rm -rf "$work"' EXIT
touch "$work/desktop_user.exe"
# localedef makes the code page cases' locales, each in the folder it is given: the real one takes
# seconds a locale, and is wine.setup's to run. LOCALEDEF_STATUS makes it fail.
stand_in "$work" localedef '[ "${LOCALEDEF_STATUS:-0}" -eq 0 ] || { echo "localedef: cannot read locale $2" >&2; exit "$LOCALEDEF_STATUS"; }
mkdir -p "$5"'

# A Wine stand-in: wineboot runs the body given, desktop_user.exe the second body (it says it is on
# the desktop by default), any other command succeeds; the wineserver beside it ends with
# WINESERVER_STATUS. Their calls are counted from here.
wine_does() { # wine_does WINEBOOT_BODY [DESKTOP_USER_BODY]
  stand_in "$work" wine64 "case \"\$1\" in
*desktop_user.exe) ${2:-echo ready} ;;
wineboot) $1 ;;
esac"
  stand_in "$work" wineserver 'exit "${WINESERVER_STATUS:-0}"'
  forget_calls "$work"
}

# Runs setup; EXPECTED_RUNS counts the runs of wineboot, or of the Xvfb stand-in.
check() { # check NAME EXPECTED_STATUS EXPECTED_RUNS PATTERN...
  local name=$1 expected=$2 runs=$3 status=0
  shift 3
  PATH="$work/bin:$PATH" bash "$session" setup "$work/state" "$work/bin/wine64" "$work/desktop_user.exe" >"$work/output" 2>&1 || status=$?
  local seen=$(($(calls_of "$work" wine64 wineboot) + $(calls_of "$work" Xvfb)))
  if [ $((status != 0)) -ne $((expected != 0)) ] || [ "$seen" -ne "$runs" ]; then
    record_failure "$name: status $status after $seen runs, expected $([ "$expected" -eq 0 ] || echo 'non-')zero after $runs"
  fi
  for pattern in "$@"; do
    grep -qE -- "$pattern" "$work/output" && continue
    record_failure "$name: no line matching '$pattern' in:"
    sed 's/^/  | /' "$work/output"
  done
  if [ "$status" -eq 0 ] && [ ! -s "$work/state/display" ]; then
    record_failure "$name: setup succeeded but named no display"
  fi
  if [ "$expected" -ne 0 ] && grep -q "within 600 seconds" "$work/output"; then
    record_failure "$name: a failure at once was told as a timeout"
  fi
  local xvfb
  { read -r xvfb _ <"$work/state/xvfb.pid"; } 2>/dev/null || xvfb=
  bash "$session" cleanup "$work/state" "$work/bin/wine64" >/dev/null 2>&1
  if [ -n "$xvfb" ] && [ "$(cat "/proc/$xvfb/comm" 2>/dev/null)" = Xvfb ] && ! grep -q '^State:.*zombie' "/proc/$xvfb/status"; then
    record_failure "$name: cleanup left the X server running"
    kill "$xvfb"
  fi
}

wine_does 'echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 3'
check "wineboot fails at once" 1 1 \
  '^FAIL: wineboot ended with status 3 without making a prefix' 'could not load kernel32\.dll'

wine_does 'kill -KILL $$'
check "wineboot is killed" 1 1 '^FAIL: wineboot was killed by signal 9'

# The first run meets the race, half-way through its prefix; the second must start afresh.
wine_does 'if [ ! -e "$sandbox/raced" ]; then
  touch "$sandbox/raced"
  mkdir -p "$WINEPREFIX" && touch "$WINEPREFIX/half-made"
  echo "wine: fixed a temporary directory error, please try running the same command again" >&2; exit 1
fi
[ ! -e "$WINEPREFIX/half-made" ] || { echo "wine: the failed try left its prefix" >&2; exit 4; }'
check "a race of Wine's is tried again" 0 2 'start-up race of Wine.s \(try 1 of 3\)'

wine_does "echo 'wine: fixed a temporary directory error, please try running the same command again' >&2; exit 1"
check "tries are bounded" 1 3 '^FAIL: wineboot ended with status 1' 'try running the same command again'

wine_does 'exit 0'
WINESERVER_STATUS=5 check "wineserver -w fails" 1 1 'wineserver -w ended with status 5'

wine_does 'exit 0'
LOCALEDEF_STATUS=4 check "localedef fails" 1 1 '^FAIL: localedef ended with status 4 without making ru_RU\.UTF-8' \
  'cannot read locale ru_RU'

wine_does 'exit 0' 'echo "wine: could not load desktop_user.exe" >&2; exit 53'
check "desktop_user.exe ends at once" 1 1 \
  '^FAIL: desktop_user.exe ended with status 53 before it was on the desktop' 'could not load desktop_user\.exe'

# An X server that ends at once, as one does that finds no usable screen.
wine_does 'exit 0'
stand_in "$work" Xvfb 'echo "no screens found" >&2; exit 1'
check "Xvfb ends at once" 1 3 \
  '^FAIL: Xvfb ended with status 1 before it reported a display, 3 times' 'no screens found'

# A pid left by an earlier session that now names another X server: that server must live on.
setsid Xvfb -displayfd 3 -nolisten tcp 3>"$work/other.number" </dev/null >/dev/null 2>&1 &
other=$!
mkdir -p "$work/state"
echo "$other 1" >"$work/state/xvfb.pid"
bash "$session" cleanup "$work/state" "$work/bin/wine64" >/dev/null 2>&1
if ! kill -0 "$other" 2>/dev/null; then
  record_failure "cleanup ended an X server that the session had not started"
fi
kill "$other" 2>/dev/null
end_test
