#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage, after installing what that
# needs, gathers them in OUTPUT_DIR (build/debian/ by default) and checks them with lintian: any
# finding fails. OUTPUT_DIR lies outside the source tree, or in a build folder of it (build/ or
# build-*/), which the packages' source leaves out.
# Usage: package.sh [OUTPUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
output=$(realpath -m "${1:-$root/build/debian}")
case $output/ in
"$root"/build/* | "$root"/build-*/*) ;;
"$root"/*)
  # The copy of the source would be made inside the tree it copies, and the output's clean-up would
  # remove source files: "package.sh debian" would take debian/source.
  echo "package.sh: $output is in the source tree; give a folder outside it, or in build/." >&2
  exit 2
  ;;
esac
. "$root/scripts/packages.sh"

install_missing --build-depends $BUILD_PACKAGES $PACKAGE_PACKAGES || exit 1
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -SVersion)
changes=$output/quobix_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes

# dpkg-buildpackage writes beside the tree it builds, so it builds a copy of the source inside the
# output folder. The copy leaves out version control and every CMake build tree, the output among
# them, and its modes are made the same whatever the umask of the checkout.
work=$output/source
rm -rf "$work" "$output"/quobix_* "$output"/quobix-dbgsym_*
mkdir -p "$work/quobix-$version"
tar -C "$root" --exclude-vcs --exclude-tag-all=CMakeCache.txt --exclude=./build --exclude='./build-*' -cf - . |
  tar -C "$work/quobix-$version" -xf -
chmod -R u+rw,go-w,a+rX "$work"
log=$output/build.log
if ! (cd "$work/quobix-$version" && dpkg-buildpackage -us -uc -j"$(nproc)") >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "package.sh: dpkg-buildpackage failed; its whole output is in $log" >&2
  exit 1
fi
mv "$work"/quobix_* "$work"/quobix-dbgsym_* "$output"/
rm -rf "$work"

# As root, lintian says on its standard error that it would rather not run so: shown only when
# lintian fails.
status=0
findings=$(lintian --pedantic --display-info --display-experimental "$changes" 2>"$output/lintian.err") || status=$?
if [ -n "$findings" ] || [ "$status" -ne 0 ]; then
  echo "lintian finds fault with $changes (status $status):" >&2
  echo "$findings" >&2
  cat "$output/lintian.err" >&2
  exit 1
fi
echo "Built in $output, and lintian finds nothing:"
(cd "$output" && ls -l quobix*)
