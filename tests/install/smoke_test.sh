#!/usr/bin/env bash
# The package's own smoke test (debian/tests/smoke), as autopkgtest runs it, against the package
# unpacked with dpkg-deb -x and found through PATH.
# Usage: smoke_test.sh DEBIAN_DIR
set -euo pipefail
debian=$1
. "$(dirname "$0")/common.sh"

dpkg-deb -x "$(ls "$debian"/quobix_*.deb)" "$work/root"
export PATH=$work/root/usr/bin:$PATH
[ "$(command -v quobix)" = "$work/root/usr/bin/quobix" ] || fail "the package's quobix is not the one on PATH"

# autopkgtest runs each test that the control file names from the source tree's root.
cd "$(dirname "$0")/../.."
names=$(sed -n 's/^Tests: *//p' debian/tests/control)
[ -n "$names" ] || fail "debian/tests/control names no test"
for name in $names; do
  AUTOPKGTEST_TMP=$work "debian/tests/$name" || fail "debian/tests/$name fails"
done
