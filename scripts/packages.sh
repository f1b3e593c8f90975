# Debian packages by purpose, and install_missing, which has apt-get install those not yet there.
# Sourced by the run, test, package and Windows build scripts and by the armel sysroot's.

# The packages the program and its tools are built from are listed once, as debian/control's
# Build-Depends, which install_missing --build-depends reads. Listed here: what every Debian build
# has without saying so, build-essential (the compiler, make, and dpkg-dev, whose
# dpkg-checkbuilddeps tells which of those Build-Depends are missing); and Ninja, which the CMake
# presets build with (the package build, debhelper's, uses make).
BUILD_PACKAGES="build-essential ninja-build"
# Mesa's drivers, which the program and the tools draw with.
MESA_PACKAGES="libegl-mesa0 libgl1-mesa-dri libglx-mesa0"
DISPLAY_PACKAGES="xvfb xdotool"
# The Debian package: debhelper builds it (with dpkg-dev's dpkg-buildpackage) and lintian checks
# it.
PACKAGE_PACKAGES="debhelper dpkg-dev lintian"
# hardening-check (devscripts) checks the packaged program; grep-dctrl (dctrl-tools) reads the
# package's test control file; the package repeat test builds in another time zone (tzdata) and
# locale (locales); xmllint (libxml2-utils) reads the Windows program's manifest; the menu runs
# under the reparenting window managers openbox and icewm.
TEST_PACKAGES="libgtest-dev locales tzdata desktop-file-utils $PACKAGE_PACKAGES devscripts dctrl-tools appstream groff-base libbenchmark-dev valgrind apitrace apitrace-tracers python3 g++-mingw-w64-x86-64 wine64 libxml2-utils openbox icewm"
# The test command's compiler cache, which every build and the trees the tests make share, so
# that a second run compiles only what changed.
CACHE_PACKAGES="ccache"
# The load check (scripts/load-check.sh): stress-ng keeps the cores busy while the suite runs.
LOAD_PACKAGES="stress-ng"
# The Windows program (scripts/build-windows.sh): mingw-w64 for C (freeglut) and C++, the time
# stamp read from the changelog (dpkg-dev), the program's icon made with icotool (icoutils) and
# the ZIP's times made the same in every time zone (strip-nondeterminism); Ninja for the preset,
# and make for freeglut's own build.
WINDOWS_PACKAGES="cmake ninja-build make gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 dpkg-dev icoutils strip-nondeterminism"

# freeglut built from source over X and EGL, for the OpenGL ES builds: X with the input, screen-mode
# and video-mode extensions freeglut's X11 code uses, and the EGL and OpenGL ES headers.
FREEGLUT_SOURCE_PACKAGES="libx11-dev libxi-dev libxrandr-dev libxxf86vm-dev libegl-dev libgles-dev"

# The armel build and its tests on the emulated handheld processor: Debian's cross compiler and
# binutils, qemu's user-mode emulator, and mmdebstrap, which unpacks the armel sysroot.
ARMEL_PACKAGES="g++-arm-linux-gnueabi binutils-arm-linux-gnueabi qemu-user mmdebstrap"

source_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# debian/control's Build-Depends that this machine lacks, as dpkg-checkbuilddeps words them; empty
# when none. Without dpkg-dev it cannot tell, and all of them are taken as missing.
unmet_build_dependencies() {
  if ! command -v dpkg-checkbuilddeps >/dev/null; then
    echo "all of them (dpkg-dev, which tells which, is missing)"
    return 0
  fi
  local report
  # Its words are read, so they are asked for untranslated.
  report=$(LC_ALL=C dpkg-checkbuilddeps "$source_tree/debian/control" 2>&1) && return 0
  if ! sed -n 's/^dpkg-checkbuilddeps: error: Unmet build dependencies: //p' <<<"$report" | grep .; then
    echo "dpkg-checkbuilddeps cannot read debian/control: $report" >&2
    return 1
  fi
}

# The names of debian/control's Build-Depends, a line each, without versions or architectures.
build_dependency_names() {
  awk '/^Build-Depends:/ { field = 1; sub(/^Build-Depends:/, ""); print; next }
       field && /^[ \t]/ { print; next }
       { field = 0 }' "$source_tree/debian/control" |
    tr ',|' '\n\n' | sed 's/[[(:].*//; s/[[:space:]]//g' | grep .
}

# install_missing [--build-depends] PACKAGE...: installs those of the packages that are not
# installed, each once however many of the lists given name it, and with --build-depends those of
# debian/control's Build-Depends that are missing, all in one round. As root it runs apt-get
# itself, otherwise through sudo; where neither can be, it says what is missing and how to install
# it, and returns 1, as it does when apt-get fails.
install_missing() {
  local build_depends=
  if [ "${1:-}" = --build-depends ]; then
    shift
    build_depends=$(unmet_build_dependencies) || return 1
  fi
  local missing=() package
  for package in $(printf '%s\n' "$@" | sort -u); do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && [ -z "$build_depends" ] && return 0
  # What installs them, as a root shell would be told it.
  local commands=
  [ ${#missing[@]} -eq 0 ] || commands="apt-get install ${missing[*]}"
  [ -z "$build_depends" ] || commands="${commands:+$commands && }apt-get build-dep $(printf %q "$source_tree")"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    local cause= remedy=
    if ! command -v sudo >/dev/null; then
      cause="sudo is not installed"
      remedy="or install sudo (as root: apt-get install sudo, then add yourself to the sudo group),"
    # sudo asks for a password on the terminal; without one it could only say that it needs one.
    elif ! sudo -n true 2>/dev/null && ! (: </dev/tty) 2>/dev/null; then
      cause="sudo needs a password but there is no terminal to type it on"
      remedy="or run it from a terminal, where sudo can ask for your password,"
    fi
    if [ -n "$cause" ]; then
      [ ${#missing[@]} -eq 0 ] || echo "These Debian packages are missing: ${missing[*]}" >&2
      [ -z "$build_depends" ] || echo "These build dependencies in debian/control are missing: $build_depends" >&2
      echo "Installing them needs root, and $cause." >&2
      echo "Either run this again as root, $remedy" >&2
      echo "or install the packages yourself as root: $commands" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing what is missing: $commands"
  "${sudo[@]}" apt-get update -qq || return 1
  # Passed as an argument: sudo's env_reset drops it from the environment, and a package's prompt
  # would then wait unseen for an answer.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ ${#missing[@]} -gt 0 ]; then
    "${apt[@]}" install -y -qq "${missing[@]}" >/dev/null || return 1
  fi
  if [ -n "$build_depends" ]; then
    "${apt[@]}" build-dep -y -qq "$source_tree" >/dev/null || return 1
  fi
}
