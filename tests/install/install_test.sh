#!/usr/bin/env bash
# What the project installs: cmake --install into a DESTDIR, and the Debian package from
# scripts/package.sh unpacked. Checks the file lists, the desktop entry, the metainfo, the manual
# page, the icons, the documents and the dependencies, and that every name the desktop entry and
# the metainfo give is a file the package installs.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION DEBIAN_DIR
set -euo pipefail
build=$1
source=$2
version=$3
debian=$4
. "$(dirname "$0")/common.sh"

metainfo=usr/share/metainfo/example.quobix.quobix.metainfo.xml
# cmake --install leaves the manual page and the changelog as they are; the package compresses them.
expected="usr/bin/quobix
usr/share/applications/quobix.desktop
usr/share/doc/quobix/changelog@
usr/share/doc/quobix/copyright
usr/share/icons/hicolor/128x128/apps/quobix.png
usr/share/icons/hicolor/16x16/apps/quobix.png
usr/share/icons/hicolor/256x256/apps/quobix.png
usr/share/icons/hicolor/32x32/apps/quobix.png
usr/share/icons/hicolor/48x48/apps/quobix.png
usr/share/icons/hicolor/64x64/apps/quobix.png
usr/share/man/man1/quobix.1@
$metainfo"

files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }

DESTDIR="$work/install" cmake --install "$build" --prefix /usr >/dev/null
[ "$(files_in "$work/install")" = "${expected//@/}" ] || fail "cmake --install installs other files:
$(files_in "$work/install")"
package=$debian/quobix_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
dpkg-deb -x "$package" "$work/root"
[ "$(files_in "$work/root")" = "${expected//@/.gz}" ] || fail "the package holds other files:
$(files_in "$work/root")"

root=$work/root/usr
[ -x "$root/bin/quobix" ] || fail "bin/quobix is not executable"
desktop=$root/share/applications/quobix.desktop
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Terminal=false' "$desktop" || fail "the desktop entry does not say Terminal=false"

# Every name the desktop entry and the metainfo give, and where the package must install it.
names='Exec=|usr/bin/%s
Icon=|usr/share/icons/hicolor/48x48/apps/%s.png
<binary>|usr/bin/%s
<launchable type="desktop-id">|usr/share/applications/%s'
while IFS='|' read -r key path; do
  file=$desktop
  [[ $key == \<* ]] && file=$root/${metainfo#usr/}
  given=$(sed -n "s|^ *${key}\([^ <]*\).*|\1|p" "$file")
  [ -n "$given" ] || fail "$(basename "$file") gives no ${key}"
  # shellcheck disable=SC2059
  printf -v installed "$path" "$given"
  [ -f "$work/root/$installed" ] || fail "${key}$given names $installed, which the package does not install"
done <<<"$names"

# Each icon a PNG of its size with an alpha channel: the signature, then the IHDR chunk's width,
# height, bit depth 8 and colour type 6 (RGBA); and the committed picture as it is, its smooth
# edges untouched by the package's build.
for size in 16 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/quobix.png
  printf -v dimensions '%08x%08x' "$size" "$size"
  header=$(od -An -tx1 -N26 -v "$icon" | tr -d ' \n')
  [ "$header" = "89504e470d0a1a0a0000000d49484452${dimensions}0806" ] ||
    fail "the $size-pixel icon is not a ${size}x$size RGBA PNG: $header"
  cmp -s "$icon" "$source/data/icons/quobix-$size.png" ||
    fail "the $size-pixel icon is not data/icons/quobix-$size.png"
done

# The metainfo, alone and with the tree it describes (its launchable must be the desktop entry
# installed). The one finding allowed: the project has no domain of its own, and the validator
# knows no "example" top-level domain.
for command in "validate $root/${metainfo#usr/}" "validate-tree $work/root"; do
  report=$(appstreamcli $command --no-net --pedantic) || fail "appstreamcli $command fails:
$report"
  findings=$(grep -E '^ *[EWIP]: ' <<<"$report" | grep -vE '^ *I: example\.quobix\.quobix:[0-9]+: cid-maybe-not-rdns example\.quobix\.quobix$' || true)
  [ -z "$findings" ] || fail "appstreamcli $command reports:
$report"
done

# The metainfo's two licences, the project's and its own (it is one of the project's files), are
# the one LICENSE names in its first line ("MIT License"). Its releases are the changelog's
# entries, newest first, each dated the day of its entry.
licence_name=$(sed -n '1s/ License$//p' "$source/LICENSE")
[ -n "$licence_name" ] || fail "LICENSE's first line names no licence: $(head -n 1 "$source/LICENSE")"
for element in project_license metadata_license; do
  grep -qx " *<$element>$licence_name</$element>" "$root/${metainfo#usr/}" ||
    fail "the metainfo's $element is not $licence_name, LICENSE's: $(grep "<$element>" "$root/${metainfo#usr/}")"
done
releases=$(sed -n 's|^ *<release version="\([^"]*\)" date="\([^"]*\)".*|\1 \2|p' "$root/${metainfo#usr/}")
entries=$(dpkg-parsechangelog -l "$source/debian/changelog" --all --format rfc822 |
  awk '/^Version:/ { version = $2 } /^Date:/ { print version, $3, $4, $5 }' |
  while read -r version day month year; do echo "$version $(date -d "$day $month $year" +%F)"; done)
[ "$releases" = "$entries" ] || fail "the metainfo's releases are not the changelog's entries (version and day):
$releases
against
$entries"

page=$(gzip -dc "$root/share/man/man1/quobix.1.gz") || fail "the manual page is not gzip'd"
warnings=$(groff -man -z -ww <<<"$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
for section in NAME SYNOPSIS DESCRIPTION CONTROLS OPTIONS "EXIT STATUS"; do
  grep -q "^\.SH \"\?$section\"\?\$" <<<"$page" || fail "the manual page has no $section section"
done
grep -q "^\.TH QUOBIX 1 .* \"Quobix $version\" " <<<"$page" || fail "the manual page is not of version $version"

[ "$(gzip -dc "$root/share/doc/quobix/changelog.gz" | head -n 1)" = "quobix ($version) unstable; urgency=medium" ] ||
  fail "the changelog's newest entry is not version $version"

# The copyright file's licence, its one-space indent and "." lines undone, is LICENSE's text.
copyright=$root/share/doc/quobix/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
# The text follows the last License line, the stand-alone licence paragraph.
licence=$(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' "$copyright" |
  sed 's/^ //; s/^\.$//')
[ "$licence" = "$(tail -n +5 "$source/LICENSE")" ] || fail "the copyright file's licence is not LICENSE's:
$licence"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "$copyright" ||
  fail "the copyright file names other holders"

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libglut3.12 libopengl0 libglx0; do
  [[ ", $depends," == *", $library"[\ ,]* ]] || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$package" Package)" = quobix ] || fail "the package is not named quobix"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package is not version $version"
echo "PASS: installed and packaged ($(stat -c %s "$package") bytes; $depends)"
