#!/usr/bin/env bash
# Builds Quobix for 64-bit Windows with mingw-w64 through the windows preset, after installing
# what that needs: BUILD_DIR/quobix.exe (build-windows/ by default), a GUI program entered through
# WinMain and linked statically with freeglut built from Debian's source, and the ZIP package
# beside it. Both are the same bytes from every build, in every time zone (SOURCE_DATE_EPOCH, or
# debian/changelog's newest entry).
# FREEGLUT_PREFIX, when set, names a ready freeglut for Windows (its install prefix) to build
# against instead.
# Usage: build-windows.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/packages.sh"
[ $# -le 1 ] || { echo "usage: $0 [BUILD_DIR]" >&2; exit 2; }
build=$(realpath -m "${1:-$root/build-windows}")

install_missing $WINDOWS_PACKAGES || exit 1
options=(--preset windows -B "$build")
[ -z "${FREEGLUT_PREFIX:-}" ] || options+=(-DQUOBIX_FREEGLUT_PREFIX="$FREEGLUT_PREFIX")
(cd "$root" && cmake "${options[@]}" >/dev/null)
# What it ships, and what that needs: the tests' own Windows programs are built with the preset.
cmake --build "$build" --target windows_zip --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
echo "Built $build/quobix.exe and $(ls "$build"/quobix-*-win64.zip)"
