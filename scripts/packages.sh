# Debian packages by purpose, and install_missing, which apt-get installs the ones not yet there.
# Sourced by the run, test and package scripts.

BUILD_PACKAGES="cmake g++ make pkg-config libglut-dev libgl-dev libx11-dev libpng-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0"
DISPLAY_PACKAGES="xvfb xdotool"
# The Debian package: debhelper builds it (with dpkg-dev's dpkg-buildpackage) and lintian checks
# it.
PACKAGE_PACKAGES="debhelper dpkg-dev lintian"
# hardening-check (devscripts) checks the packaged program.
TEST_PACKAGES="libgtest-dev locales desktop-file-utils $PACKAGE_PACKAGES devscripts appstream groff-base libbenchmark-dev valgrind apitrace python3 g++-mingw-w64-x86-64 wine64"
# The Windows program (scripts/build-windows.sh): mingw-w64 for C (freeglut) and C++, and the time
# stamp read from the changelog (dpkg-dev).
WINDOWS_PACKAGES="cmake make gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 dpkg-dev"

# install_missing PACKAGE...: installs those of the packages that are not installed, each once
# however many of the lists given name it. As root it runs apt-get itself, otherwise through sudo;
# where neither can be, it says what is missing and how to install it, and returns 1, as it does
# when apt-get fails.
install_missing() {
  local missing=() package
  for package in $(printf '%s\n' "$@" | sort -u); do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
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
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Installing them needs root, and $cause." >&2
      echo "Either run this again as root, $remedy" >&2
      echo "or install the packages yourself as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq || return 1
  # Passed as an argument: sudo's env_reset drops it from the environment, and a package's prompt
  # would then wait unseen for an answer.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null || return 1
}
