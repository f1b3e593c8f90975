#!/usr/bin/env bash
# Installs the build into a DESTDIR and checks what lands there, then builds the Debian package
# and checks its files and dependencies.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expected="usr/bin/quobix
usr/share/applications/quobix.desktop
usr/share/icons/hicolor/256x256/apps/quobix.png
usr/share/man/man1/quobix.1"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$work/root" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "installed files differ from the expected ones:
$installed"

root="$work/root/usr"
[ -x "$root/bin/quobix" ] || fail "bin/quobix is not executable"
desktop-file-validate "$root/share/applications/quobix.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=quobix' "$root/share/applications/quobix.desktop" || fail "the desktop entry does not run quobix"
grep -qx 'Icon=quobix' "$root/share/applications/quobix.desktop" || fail "the desktop entry names another icon"

# A PNG of 256 by 256 pixels: the signature, then the IHDR chunk's width and height.
header=$(od -An -tx1 -N24 -v "$root/share/icons/hicolor/256x256/apps/quobix.png" | tr -d ' \n')
[ "$header" = 89504e470d0a1a0a0000000d494844520000010000000100 ] || fail "the icon is not a 256x256 PNG: $header"

man_page="$root/share/man/man1/quobix.1"
warnings=$(groff -man -z -ww "$man_page" 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
for section in NAME SYNOPSIS DESCRIPTION CONTROLS OPTIONS "EXIT STATUS"; do
  grep -q "^\.SH \"\?$section\"\?\$" "$man_page" || fail "the manual page has no $section section"
done
grep -q '@PROJECT_VERSION@' "$man_page" && fail "the manual page's version was not filled in"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
package=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
[ "$contents" = "$expected" ] || fail "the package holds other files:
$contents"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libglut3.12 libopengl0 libglx0; do
  [[ ", $depends," == *", $library"[\ ,]* ]] || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$package" Package)" = quobix ] || fail "the package is not named quobix"
echo "PASS: installed and packaged ($depends)"
