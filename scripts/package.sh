#!/usr/bin/env bash
# Builds the Debian package, build/quobix_VERSION_ARCH.deb, after installing what that needs, and
# checks it with lintian: any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

install_missing $BUILD_PACKAGES $PACKAGE_PACKAGES
# A build tree of its own choosing stays as it is; a new one leaves the tests out.
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build "${testing[@]}" >/dev/null
cmake --build build --parallel "$(nproc)" >/dev/null
rm -f build/quobix_*.deb
(cd build && cpack -G DEB >/dev/null)
package=$(ls build/quobix_*.deb)
# As root, lintian says on its standard error that it would rather not run so: shown only when
# lintian fails.
complaints=$(mktemp)
trap 'rm -f "$complaints"' EXIT
status=0
findings=$(lintian --display-info --pedantic --display-experimental "$package" 2>"$complaints") || status=$?
if [ -n "$findings" ] || [ "$status" -ne 0 ]; then
  echo "lintian finds fault with $package (status $status):" >&2
  echo "$findings" >&2
  cat "$complaints" >&2
  exit 1
fi
echo "The Debian package is $(pwd)/$package ($(stat -c %s "$package") bytes); lintian finds nothing."
