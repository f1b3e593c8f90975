#!/usr/bin/env bash
# scripts/armel-sysroot.sh with a stand-in mmdebstrap first on PATH: each failure ends it with
# status 1 and one line that says what failed, and leaves nothing that a later run or build could
# take for a sysroot; a complete sysroot of the same packages is kept as it is.
# Usage: sysroot_failure_test.sh SCRIPT
set -u
. "$(dirname "$0")/../support/shell/shell_test.sh"
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# mmdebstrap_does BEHAVIOUR: mmdebstrap as it behaves when a package is missing, when it makes
# nothing, or when it works (an armel library folder in the target, its last argument); its calls
# counted from here.
mmdebstrap_does() {
  local find_target='for target; do :; done'
  case $1 in
  missing) body="$find_target"'; echo "I: finding packages" >&2; echo "E: Unable to locate package libnothere-dev" >&2; mkdir -p "$target/usr"; exit 25' ;;
  empty) body="$find_target"'; mkdir -p "$target/etc"; exit 0' ;;
  works) body="$find_target"'; mkdir -p "$target/usr/lib/arm-linux-gnueabi"; exit 0' ;;
  esac
  stand_in "$work" mmdebstrap "$body"
  forget_calls "$work"
}

# apt-cache as it answers for the package lists: one library among them. The real one reads all of
# apt's lists, a second a run, to tell the same.
stand_in "$work" apt-cache "printf 'Package: libpng-dev\nMulti-Arch: same\n\n'"

run() {
  PATH="$work/bin:$PATH" bash "$script" "$work/sysroot" >"$work/out" 2>&1
}

# Failures: the status, one line naming the cause, and no sysroot or part of one.
for case in "missing|Unable to locate package libnothere-dev" "empty|made no armel libraries"; do
  behaviour=${case%%|*}
  said=${case#*|}
  mmdebstrap_does "$behaviour"
  run
  got=$?
  [ "$got" -eq 1 ] || record_failure "$behaviour: status $got, wanted 1"
  errors=$(grep -c '^armel sysroot: ' "$work/out")
  [ "$errors" -eq 1 ] || record_failure "$behaviour: $errors lines saying what failed, wanted 1"
  grep -q "^armel sysroot: .*$said" "$work/out" || record_failure "$behaviour: the cause is not named"
  [ ! -e "$work/sysroot" ] || record_failure "$behaviour: a sysroot was left"
  [ ! -e "$work/sysroot.new" ] || record_failure "$behaviour: a half-made sysroot was left"
  sed 's/^/  /' "$work/out"
done

# Made once, then kept while its packages stay the same.
mmdebstrap_does works
run || record_failure "a working mmdebstrap: status $?"
run || record_failure "the second run: status $?"
runs=$(calls_of "$work" mmdebstrap)
[ "$runs" -eq 1 ] || record_failure "mmdebstrap ran $runs times, wanted once"
# Other packages than it was made of: made anew.
echo "bookworm armel an-older-list" >"$work/sysroot/.quobix-packages"
run || record_failure "the run after a change: status $?"
[ "$(calls_of "$work" mmdebstrap)" -eq 2 ] || record_failure "not made anew when its packages changed"
end_test
