#!/usr/bin/env bash
# scripts/armel-sysroot.sh with a stand-in mmdebstrap first on PATH: each failure ends it with
# status 1 and one line that says what failed, and leaves nothing that a later run or build could
# take for a sysroot; a complete sysroot of the same packages is kept as it is.
# Usage: sysroot_failure_test.sh SCRIPT
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# stand_in BEHAVIOUR: mmdebstrap as it behaves when a package is missing, when it makes nothing,
# or when it works (an armel library folder in the target, its last argument).
stand_in() {
  case $1 in
  missing) body='echo "I: finding packages" >&2; echo "E: Unable to locate package libnothere-dev" >&2; mkdir -p "${@: -1}/usr"; exit 25' ;;
  empty) body='mkdir -p "${@: -1}/etc"; exit 0' ;;
  works) body='echo called >>"'"$work"'/calls"; mkdir -p "${@: -1}/usr/lib/arm-linux-gnueabi"; exit 0' ;;
  esac
  printf '#!/usr/bin/env bash\n%s\n' "$body" >"$work/bin/mmdebstrap"
  chmod +x "$work/bin/mmdebstrap"
}

run() {
  PATH="$work/bin:$PATH" bash "$script" "$work/sysroot" >"$work/out" 2>&1
}

# Failures: the status, one line naming the cause, and no sysroot or part of one.
for case in "missing|Unable to locate package libnothere-dev" "empty|made no armel libraries"; do
  behaviour=${case%%|*}
  said=${case#*|}
  stand_in "$behaviour"
  run
  got=$?
  [ "$got" -eq 1 ] || fail "$behaviour: status $got, wanted 1"
  errors=$(grep -c '^armel sysroot: ' "$work/out")
  [ "$errors" -eq 1 ] || fail "$behaviour: $errors lines saying what failed, wanted 1"
  grep -q "^armel sysroot: .*$said" "$work/out" || fail "$behaviour: the cause is not named"
  [ ! -e "$work/sysroot" ] || fail "$behaviour: a sysroot was left"
  [ ! -e "$work/sysroot.new" ] || fail "$behaviour: a half-made sysroot was left"
  sed 's/^/  /' "$work/out"
done

# Made once, then kept while its packages stay the same.
stand_in works
run || fail "a working mmdebstrap: status $?"
run || fail "the second run: status $?"
[ "$(wc -l <"$work/calls")" -eq 1 ] || fail "mmdebstrap ran $(wc -l <"$work/calls") times, wanted once"
# Other packages than it was made of: made anew.
echo "bookworm armel an-older-list" >"$work/sysroot/.quobix-packages"
run || fail "the run after a change: status $?"
[ "$(wc -l <"$work/calls")" -eq 2 ] || fail "not made anew when its packages changed"
[ "$status" -eq 0 ] && echo "PASS"
exit "$status"
