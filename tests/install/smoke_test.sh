#!/usr/bin/env bash
# The package's own tests (debian/tests), as autopkgtest runs them, against the package unpacked
# with dpkg-deb -x: each with only the commands that its testbed would have, those of the
# essential packages and of what its Depends brings in, so that a dependency left out fails it.
# Usage: smoke_test.sh DEBIAN_DIR
set -euo pipefail
debian=$1
. "$(dirname "$0")/common.sh"

dpkg-deb -x "$(ls "$debian"/quobix_*.deb)" "$work/root"

# autopkgtest runs each test that the control file names from the source tree's root.
cd "$(dirname "$0")/../.."
control=debian/tests/control
names=$(grep-dctrl -n -s Tests '' "$control")
[ -n "$names" ] || fail "$control names no test"
# The packages installed here, and among them the essential ones, which every testbed has.
packages=$(dpkg-query -W -f='${Package} ${db:Status-Status} ${Essential}\n' | awk '$2 == "installed"')
essential=$(awk '$3 == "yes" { print $1 }' <<<"$packages")
for name in $names; do
  # Every package named in the test's Depends ("@" is the package under test, on PATH below),
  # then those with everything they depend on, as apt installs them, and of any alternatives the
  # ones installed.
  depends=$(grep-dctrl -n -s Depends -F Tests -w "$name" "$control" |
    tr ',|' '\n\n' | sed 's/[([<].*//; s/[[:space:]]//g' | grep -v '^@' || true)
  installed=
  # shellcheck disable=SC2086
  [ -z "$depends" ] || installed=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $depends | awk 'NR == FNR { here[$1] = 1; next } here[$1]' <(echo "$packages") -)
  commands=$work/commands/$name
  mkdir -p "$commands"
  # shellcheck disable=SC2086
  dpkg-query -L $essential $installed | grep -E '^(/usr)?/s?bin/[^/]+$' | xargs -r ln -sf -t "$commands"
  path=$work/root/usr/bin:$commands
  [ "$(PATH=$path command -v quobix)" = "$work/root/usr/bin/quobix" ] || fail "the package's quobix is not the one on PATH"
  PATH=$path AUTOPKGTEST_TMP=$work "debian/tests/$name" ||
    fail "debian/tests/$name fails with the commands of its Depends: ${depends//$'\n'/ }"
done
