#!/usr/bin/env bash
# Makes the armel sysroot that the armel build compiles against and the emulator runs from: the
# armel builds of the libraries that the machine's own build and tests install (the Multi-Arch:
# same packages among debian/control's Build-Depends and scripts/packages.sh's lists, freeglut's
# source build's among them), unpacked by
# mmdebstrap from the machine's apt sources into SYSROOT. The machine's dpkg and apt set-up stay as
# they are. A library the build needs that debian/control leaves out is then missing here on any
# machine, whatever the machine has installed.
# Usage: armel-sysroot.sh SYSROOT
# Does nothing when SYSROOT holds exactly these packages already; otherwise makes it anew beside
# it and puts it in place only when complete, so a failed run leaves nothing to be taken for one.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 SYSROOT" >&2; exit 2; }
sysroot=$1
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/common.sh
fail_label="armel sysroot"

# One record a package, as apt knows it; those of Multi-Arch: same are a library's.
mapfile -t packages < <(apt-cache show --no-all-versions $({ build_dependency_names; printf '%s\n' $MESA_PACKAGES $FREEGLUT_SOURCE_PACKAGES $TEST_PACKAGES; } | sort -u) 2>/dev/null |
  awk '/^Package: / { name = $2 } /^Multi-Arch: same$/ { print name }' | sort -u)
[ ${#packages[@]} -gt 0 ] || fail "no library among the package lists; is apt's package list there (apt-get update)?"
. /etc/os-release
wanted="$VERSION_CODENAME armel ${packages[*]}"
stamp=$sysroot/.quobix-packages
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  exit 0
fi

echo "Making the armel sysroot in $sysroot: ${packages[*]}"
fresh=$sysroot.new
log=$sysroot.log
rm -rf "$fresh"
mkdir -p "$(dirname "$sysroot")"
# mmdebstrap has apt's hooks, which dash runs, write to a descriptor it opens, the lowest free
# one; dash cannot name one past 9, which it gets when this script inherits 3 to 9 open.
for descriptor in 3 4 5 6 7 8 9; do
  eval "exec $descriptor>&-"
done
if ! mmdebstrap --quiet --variant=extract --architectures=armel --include="$(IFS=,; echo "${packages[*]}")" \
  "$VERSION_CODENAME" "$fresh" >"$log" 2>&1; then
  rm -rf "$fresh"
  reason=$(grep -m1 '^E: ' "$log" || tail -n 1 "$log")
  fail "mmdebstrap failed: ${reason:-no output} (all of it in $log)"
fi
# A package the tree needs whose files did not arrive makes a sysroot that only fails later.
if [ ! -d "$fresh/usr/lib/arm-linux-gnueabi" ]; then
  rm -rf "$fresh"
  fail "mmdebstrap made no armel libraries (its output is in $log)"
fi
printf '%s\n' "$wanted" >"$fresh/.quobix-packages"
rm -rf "$sysroot"
mv "$fresh" "$sysroot"
rm -f "$log"
