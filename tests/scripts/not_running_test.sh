#!/usr/bin/env bash
# scripts/common.sh's not_running, which the scripts wait on for a program or an X server to end:
# a process running, one ended and reaped, and one ended whose parent has not reaped it.
# Usage: not_running_test.sh SOURCE_DIR
set -u
. "$1/scripts/common.sh"
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
status=0

sleep 60 &
running=$!
sleep 0 &
reaped=$!
wait "$reaped"
# A parent that never reaps its child: the child's end leaves a zombie. The child ends only once
# its parent has become sleep, for bash would reap it.
bash -c 'sh -c "until [ -e \"\$0\" ]; do sleep 0.05; done" "$1" & echo $! >"$0"; exec sleep 60' \
  "$work/zombie" "$work/go" &
holder=$!
wait_for 30 test -s "$work/zombie" || { echo "FAIL: no child of the holder"; exit 1; }
zombie=$(cat "$work/zombie")
holds() { [ "$(cat "/proc/$holder/comm" 2>/dev/null)" = sleep ]; }
wait_for 30 holds || { echo "FAIL: the holder never became sleep"; exit 1; }
touch "$work/go"
zombied() { grep -q '^State:.*Z' "/proc/$zombie/status" 2>/dev/null; }
wait_for 30 zombied || { echo "FAIL: the holder's child never became a zombie"; exit 1; }

# pid, whether it has ended, and what it is
while read -r pid ended what; do
  got=yes
  not_running "$pid" || got=no
  if [ "$got" != "$ended" ]; then
    echo "FAIL: not_running says $got for $what"
    status=1
  fi
done <<CASES
$running no a process running
$reaped yes a process ended and reaped
$zombie yes a process ended and not yet reaped
CASES
kill "$running"
[ "$status" -eq 0 ] && echo "PASS"
exit "$status"
