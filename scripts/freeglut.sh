#!/usr/bin/env bash
# Builds freeglut's static library from Debian's source package, with the project's patches
# (toolkit/freeglut/patches/series), and installs it into PREFIX for find_package(FreeGLUT).
# Usage: freeglut.sh PREFIX [CMAKE_ARGUMENT...]   (a toolchain file, -DFREEGLUT_GLES=ON, ...)
# The pristine source is fetched once into QUOBIX_FREEGLUT_CACHE (PREFIX/../freeglut-source by
# default), a folder a version, never changed, so that builds sharing it fetch it once. A PREFIX
# whose record of inputs (source version, compilers, arguments, patches) matches is left as it is,
# without asking apt or the network anything.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PREFIX [CMAKE_ARGUMENT...]" >&2; exit 2; }
prefix=$(realpath -m "$1")
shift
arguments=("$@")
root=$(cd "$(dirname "$0")/.." && pwd)
patches=$root/toolkit/freeglut/patches
cache=$(realpath -m "${QUOBIX_FREEGLUT_CACHE:-$prefix/../freeglut-source}")
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Run from another build's make, the inner build would otherwise be held to one job.
unset MAKEFLAGS MFLAGS MAKELEVEL

# Runs a step with its output in a log, which is shown only when the step fails.
quietly() { # quietly LOG COMMAND...
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    cat "$log" >&2
    echo "freeglut.sh: failed: $*" >&2
    return 1
  }
}

# The argument's value for a -DNAME=VALUE or -DNAME:TYPE=VALUE among the CMake arguments.
argument() { # argument NAME
  local word
  for word in "${arguments[@]}"; do
    case $word in -D"$1"=* | -D"$1":*=*) echo "${word#*=}" ;; esac
  done
}

# The patches in the order series lists them, a path a line; comments and blank lines left out.
patch_files() {
  [ -f "$patches/series" ] || return 0
  sed 's/#.*//; s/[[:space:]]*$//' "$patches/series" | grep . | sed "s|^|$patches/|"
}

# The freeglut source version the archive offers, as the system's package lists know it.
source_version() {
  apt-cache show --no-all-versions libglut-dev 2>/dev/null | sed -n 's/^Version: //p'
}

# The C compiler the build uses: the toolchain file's, or the machine's cc.
c_compiler() {
  local toolchain
  toolchain=$(argument CMAKE_TOOLCHAIN_FILE)
  if [ -n "$toolchain" ]; then
    sed -n 's/^set(CMAKE_C_COMPILER \([^ )]*\))/\1/p' "$toolchain"
  else
    echo cc
  fi
}

# What the installed freeglut depends on, a line each: the source version, the compiler with its
# Debian package, the arguments, and this script (its own arguments and steps), the toolchain file
# and the patches by their contents. A PREFIX whose record differs is built anew.
inputs() {
  local compiler path package file
  echo "freeglut $1"
  compiler=$(c_compiler)
  path=$(realpath "$(command -v "$compiler")")
  package=$(dpkg-query -S "$path" 2>/dev/null | cut -d: -f1) || package=
  echo "$compiler $path $("$path" --version | head -n 1) ${package:+$(dpkg-query -W -f='${Package} ${Version}' "$package")}"
  printf 'argument %s\n' "${arguments[@]}"
  for file in "${BASH_SOURCE[0]}" $(argument CMAKE_TOOLCHAIN_FILE) $(patch_files); do
    echo "$(sha256sum <"$file" | cut -d' ' -f1) $(basename "$file")"
  done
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

# Debian's freeglut source into SOURCE, through apt-get with a private list of sources and private
# state, so that the system's apt set-up and its lock are left alone. Debian's one patch only
# renames the Linux shared library, so the upstream tarball is taken as it is; its sample programs
# are left out of the unpacked tree. SOURCE appears only once complete.
fetch_freeglut() { # fetch_freeglut SOURCE
  local source=$1 work=$1.new
  local apt=$work/apt
  rm -rf "$work"
  mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial" "$work/tree"
  debian_source_entries >"$apt/sources/debian-source.list"
  [ -s "$apt/sources/debian-source.list" ] || {
    echo "freeglut.sh: no Debian archive for this release in the apt sources" >&2
    return 1
  }
  local options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)")
  quietly "$apt/update.log" apt-get "${options[@]}" update
  (cd "$apt" && quietly source.log apt-get "${options[@]}" source --download-only freeglut)
  tar -xzf "$apt"/freeglut_*.orig.tar.gz -C "$work/tree" --strip-components=1 --exclude='*/progs'
  rm -rf "$source"
  mv "$work/tree" "$source"
  rm -rf "$work"
}

# Applies the series to the copy in SOURCE; a patch that does not apply is named. Every context
# line must match, as dpkg-source has it: a hunk that patch would place by guessing (its fuzz)
# fails instead, for a newer freeglut may have changed what the patch relies on.
apply_patches() { # apply_patches SOURCE
  local file
  for file in $(patch_files); do
    quietly "$prefix/patch.log" patch -d "$1" -p1 --forward --batch --fuzz=0 -i "$file" || {
      echo "freeglut.sh: the patch $(basename "$file") does not apply to freeglut $version" >&2
      return 1
    }
  done
}

version=$(source_version)
[ -n "$version" ] || {
  echo "freeglut.sh: apt knows no freeglut (libglut-dev); is apt's package list there (apt-get update)?" >&2
  exit 1
}
record=$(inputs "$version")
if [ "$(cat "$prefix/complete" 2>/dev/null)" = "$record" ]; then
  exit 0
fi

echo "Building freeglut $version from Debian's source into $prefix"
pristine=$cache/freeglut-$version
# Builds that share the cache may run at once: one fetches, the others wait for it. The lock is the
# cache folder's own, which leaves the folder as it is.
mkdir -p "$cache"
exec {lock}<"$cache"
flock "$lock"
[ -d "$pristine" ] || fetch_freeglut "$pristine"
flock -u "$lock"
rm -rf "$prefix"
mkdir -p "$prefix"
cp -a "$pristine" "$prefix/src"
apply_patches "$prefix/src"
# The static library alone, with GL/glut.h among its headers, and its licence, which goes with
# every copy of the program, as share/doc/freeglut/COPYING.
quietly "$prefix/configure.log" cmake -S "$prefix/src" -B "$prefix/build" -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${arguments[@]}" -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_BUILD_SHARED_LIBS=OFF \
  -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_REPLACE_GLUT=ON
quietly "$prefix/build.log" cmake --build "$prefix/build" --parallel "$jobs"
quietly "$prefix/install.log" cmake --install "$prefix/build"
install -D -m 644 "$prefix/src/COPYING" "$prefix/share/doc/freeglut/COPYING"
rm -f "$prefix"/*.log
echo "$record" >"$prefix/complete"
