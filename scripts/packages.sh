# Debian packages by purpose, and install_missing, which apt-get installs the ones not yet there.
# Sourced by the run and test scripts.

BUILD_PACKAGES="cmake g++ make pkg-config libglut-dev libgl-dev libx11-dev libpng-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0"
DISPLAY_PACKAGES="xvfb xdotool"
# The Windows program (scripts/build-windows.sh): mingw-w64 for C (freeglut) and C++.
WINDOWS_PACKAGES="cmake make gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64"
TEST_PACKAGES="libgtest-dev locales desktop-file-utils dpkg-dev file groff-base libbenchmark-dev valgrind g++-mingw-w64-x86-64 wine64"

install_missing() {
  local missing=() package
  for package in "$@"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}
