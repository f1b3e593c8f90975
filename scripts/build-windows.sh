#!/usr/bin/env bash
# Builds Quobix for 64-bit Windows with mingw-w64: BUILD_DIR/quobix.exe (build-windows/ by
# default), a GUI program entered through WinMain and linked statically with freeglut, which the
# first run fetches (Debian's source package) and builds into BUILD_DIR/freeglut for later runs,
# until the archive's freeglut or the toolchain changes.
# With --package it also makes the ZIP package there. Both are the same bytes from every build, in
# every time zone: their time stamps are SOURCE_DATE_EPOCH, taken from debian/changelog's newest
# entry when unset.
# FREEGLUT_PREFIX, when set, names a ready freeglut for Windows (its install prefix) to build
# against instead.
# Usage: build-windows.sh [--package] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/packages.sh"

package=no
if [ "${1:-}" = --package ]; then
  package=yes
  shift
fi
build=$(realpath -m "${1:-$root/build-windows}")
toolchain=$root/cmake/mingw-w64-x86_64.cmake
freeglut=$build/freeglut
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Run from another build's make, the inner builds would otherwise be held to one job.
unset MAKEFLAGS MFLAGS MAKELEVEL

# Runs a step with its output in a log, which is shown only when the step fails.
quietly() { # quietly LOG COMMAND...
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    cat "$log" >&2
    echo "build-windows.sh: failed: $*" >&2
    return 1
  }
}

# The machine's Debian archive as deb-src entries: the sources of type deb for the system's release
# and its updates and security suites, as apt itself reads them from either format of its files.
debian_source_entries() {
  local release suite field
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for suite in "$release" "$release-updates" "$release-security"; do
    # The suite as the entry names it, or as its Release file does (a codename for "stable").
    for field in Release Codename; do
      apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Target-Of: deb' 'Created-By: Packages' "$field: $suite"
    done
  done | sort -u
}

# Debian's freeglut source, through apt-get with a private list of sources and private state, so
# that the system's apt set-up and its lock are left alone. Debian's one patch only renames the
# Linux shared library, so the upstream tarball is built as it is; its sample programs are left
# out of the unpacked tree.
fetch_freeglut() {
  local apt=$freeglut/apt
  rm -rf "$apt" "$freeglut/src"
  mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial" "$freeglut/src"
  debian_source_entries >"$apt/sources/debian-source.list"
  [ -s "$apt/sources/debian-source.list" ] || {
    echo "build-windows.sh: no Debian archive for this release in the apt sources" >&2
    return 1
  }
  local options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)")
  quietly "$apt/update.log" apt-get "${options[@]}" update
  (cd "$apt" && quietly source.log apt-get "${options[@]}" source --download-only freeglut)
  tar -xzf "$apt"/freeglut_*.orig.tar.gz -C "$freeglut/src" --strip-components=1 --exclude='*/progs'
  # The package lists take 20 MB and serve only this one download.
  rm -rf "$apt/lists" "$apt/cache"
}

# The static library alone, with GL/glut.h among its headers, installed for find_package(FreeGLUT),
# and its licence, which goes with every copy of the program, as share/doc/freeglut/COPYING.
build_freeglut() {
  quietly "$freeglut/configure.log" cmake -S "$freeglut/src" -B "$freeglut/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$freeglut/install" \
    -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
    -DFREEGLUT_REPLACE_GLUT=ON
  quietly "$freeglut/build.log" cmake --build "$freeglut/build" --parallel "$jobs"
  quietly "$freeglut/install.log" cmake --install "$freeglut/build"
  install -D -m 644 "$freeglut/src/COPYING" "$freeglut/install/share/doc/freeglut/COPYING"
}

# What the built freeglut depends on, one line each: the freeglut source that the archive offers
# (as the system's package lists know it, from the library's Debian package), the cross compiler
# and binutils that the toolchain file names, as Debian packaged them, the runtime and headers they
# build against, and the toolchain file itself. A built freeglut whose record differs is made again.
freeglut_inputs() {
  local tool path package
  echo libglut-dev $(apt-cache show --no-all-versions libglut-dev 2>/dev/null | sed -n 's/^\(Source\|Version\): //p')
  for tool in x86_64-w64-mingw32-gcc x86_64-w64-mingw32-ar; do
    path=$(realpath "$(command -v "$tool")")
    package=$(dpkg-query -S "$path" 2>/dev/null | cut -d: -f1) || package=
    echo "$tool $path $("$path" --version | head -n 1) ${package:+$(dpkg-query -W -f='${Package} ${Version}' "$package")}"
  done
  dpkg-query -W -f='${Package} ${Version}\n' mingw-w64-x86-64-dev
  sha256sum <"$toolchain"
}

install_missing $WINDOWS_PACKAGES || exit 1
# The linker writes it as the PE header's time stamp, and the package's last step as the ZIP's
# entry times.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/debian/changelog" -STimestamp)
  export SOURCE_DATE_EPOCH
fi
freeglut_prefix=${FREEGLUT_PREFIX:-$freeglut/install}
if [ -z "${FREEGLUT_PREFIX:-}" ]; then
  inputs=$(freeglut_inputs)
  if [ "$(cat "$freeglut/complete" 2>/dev/null)" != "$inputs" ]; then
    echo "Fetching and building freeglut for Windows into $freeglut"
    rm -rf "$freeglut"
    fetch_freeglut
    build_freeglut
    echo "$inputs" >"$freeglut/complete"
  fi
fi
mkdir -p "$build"
quietly "$build/configure.log" cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$freeglut_prefix"
cmake --build "$build" --parallel "$jobs"
echo "Built $build/quobix.exe"
if [ "$package" = yes ]; then
  (cd "$build" && quietly package.log cpack -G ZIP)
  echo "Packed $(ls "$build"/quobix-*-win64.zip)"
fi
