#!/usr/bin/env bash
# scripts/freeglut.sh with a series whose patch no longer fits freeglut's source, as a newer
# freeglut may leave it: one context line differs, which patch would get past by guessing (its
# fuzz). The build must stop with status 1, naming the patch, leave no freeglut that a later build
# could take for complete, and leave the pristine source as it was.
# Usage: freeglut_patch_failure_test.sh SCRIPT PATCH SOURCE_CACHE
#   PATCH: a patch of the series, whose first context line is changed here.
set -u
script=$1
patch=$2
cache=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# The pristine source as files and their contents, to compare after the run.
pristine() { (cd "$cache" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
[ -n "$(ls "$cache" 2>/dev/null)" ] || { echo "FAIL: no pristine freeglut source in $cache"; exit 1; }
before=$(pristine)

# A copy of the script in a tree of its own, whose series is the one changed patch.
mkdir -p "$work/root/scripts" "$work/root/toolkit/freeglut/patches"
cp "$script" "$work/root/scripts/freeglut.sh"
stale=stale-context.patch
awk 'changed == 0 && /^@@/ { hunk = 1; print; next }
     changed == 0 && hunk && /^ / { print " /* changed in a newer freeglut */ " substr($0, 2); changed = 1; next }
     { print }' "$patch" >"$work/root/toolkit/freeglut/patches/$stale"
cmp -s "$patch" "$work/root/toolkit/freeglut/patches/$stale" && fail "no context line to change in $patch"
echo "$stale" >"$work/root/toolkit/freeglut/patches/series"

# Should the patch apply after all, the build that follows is held to two jobs.
QUOBIX_FREEGLUT_CACHE=$cache CMAKE_BUILD_PARALLEL_LEVEL=2 bash "$work/root/scripts/freeglut.sh" "$work/prefix" -DFREEGLUT_GLES=ON >"$work/out" 2>&1
got=$?
sed 's/^/  /' "$work/out"
[ "$got" -eq 1 ] || fail "status $got, wanted 1"
grep -q "^freeglut.sh: the patch $stale does not apply to freeglut " "$work/out" || fail "the patch is not named"
[ ! -e "$work/prefix/complete" ] || fail "a freeglut was recorded complete"
[ "$(pristine)" = "$before" ] || fail "the pristine source in $cache changed"
[ "$status" -eq 0 ] && echo "PASS"
exit "$status"
