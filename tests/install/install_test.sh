#!/usr/bin/env bash
# Installs the build into a DESTDIR and checks what lands there, builds the Debian package and
# checks its files, dependencies and lintian's verdict, and makes sure that a package whose
# dependencies cannot be worked out is never made.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

metainfo=usr/share/metainfo/example.quobix.quobix.metainfo.xml
expected="usr/bin/quobix
usr/share/applications/quobix.desktop
usr/share/doc/quobix/changelog.gz
usr/share/doc/quobix/copyright
usr/share/icons/hicolor/128x128/apps/quobix.png
usr/share/icons/hicolor/256x256/apps/quobix.png
usr/share/icons/hicolor/48x48/apps/quobix.png
usr/share/icons/hicolor/64x64/apps/quobix.png
usr/share/man/man1/quobix.1.gz
$metainfo"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$work/root" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "installed files differ from the expected ones:
$installed"

root="$work/root/usr"
[ -x "$root/bin/quobix" ] || fail "bin/quobix is not executable"
desktop="$root/share/applications/quobix.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=quobix' "$desktop" || fail "the desktop entry does not run quobix"
grep -qx 'Icon=quobix' "$desktop" || fail "the desktop entry names another icon"

# Each icon a PNG of its size with an alpha channel: the signature, then the IHDR chunk's width,
# height, bit depth 8 and colour type 6 (RGBA).
for size in 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/quobix.png"
  printf -v dimensions '%08x%08x' "$size" "$size"
  header=$(od -An -tx1 -N26 -v "$icon" | tr -d ' \n')
  [ "$header" = "89504e470d0a1a0a0000000d49484452${dimensions}0806" ] ||
    fail "the $size-pixel icon is not a ${size}x$size RGBA PNG: $header"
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
grep -q '<launchable type="desktop-id">quobix.desktop</launchable>' "$root/${metainfo#usr/}" ||
  fail "the metainfo does not launch quobix.desktop"

man_page="$root/share/man/man1/quobix.1.gz"
gzip -t "$man_page" || fail "the manual page is not gzip'd"
page=$(gzip -dc "$man_page")
warnings=$(groff -man -z -ww <<<"$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
for section in NAME SYNOPSIS DESCRIPTION CONTROLS OPTIONS "EXIT STATUS"; do
  grep -q "^\.SH \"\?$section\"\?\$" <<<"$page" || fail "the manual page has no $section section"
done
grep -q '@PROJECT_VERSION@' <<<"$page" && fail "the manual page's version was not filled in"

changelog="$root/share/doc/quobix/changelog.gz"
[ "$(gzip -dc "$changelog" | head -n 1)" = "quobix ($version) unstable; urgency=medium" ] ||
  fail "the changelog's newest entry is not version $version"

# The copyright file's licence, its one-space indent and "." lines undone, is LICENSE's text.
copyright="$root/share/doc/quobix/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
indented=$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2)
# In that format a field's text goes on lines that start with one space, and an empty line of it
# is a lone ".": an empty or blank line would end the paragraph.
! grep -qvE '^ [^ ]' <<<"$indented" || fail "the copyright file's licence has lines that are not indented text:
$indented"
licence=$(sed 's/^ //; s/^\.$//' <<<"$indented")
[ "$licence" = "$(tail -n +5 "$source/LICENSE")" ] || fail "the copyright file's licence is not LICENSE's:
$licence"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "$copyright" ||
  fail "the copyright file names other holders"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack fails: $(cat "$work/cpack.log")"
package=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
[ "$contents" = "$expected" ] || fail "the package holds other files:
$contents"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libglut3.12 libopengl0 libglx0; do
  [[ ", $depends," == *", $library"[\ ,]* ]] || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$package" Package)" = quobix ] || fail "the package is not named quobix"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package is not version $version"

# Every finding counts, down to the pedantic and experimental ones. (As root lintian says on its
# standard error that it would rather not be; that is not about the package.)
findings=$(lintian --display-info --pedantic --display-experimental "$package" 2>"$work/lintian.err") ||
  fail "lintian fails: $findings $(cat "$work/lintian.err")"
[ -z "$findings" ] || fail "lintian reports:
$findings"

# Without dpkg-shlibdeps, or without file, the dependencies cannot be worked out: cpack must fail
# and leave no package. Each tool is hidden by mounting an empty, non-executable file over it in a
# mount namespace of this test's own.
: >"$work/no-tool"
# Root may make a mount namespace of its own; anyone else needs a user namespace too, which a
# chroot or a locked-down container refuses.
namespace=(--mount)
[ "$(id -u)" -eq 0 ] || namespace=(--map-root-user --mount)
unshare "${namespace[@]}" true >"$work/unshare.log" 2>&1 ||
  fail "no mount namespace can be made here, so no tool can be hidden: $(cat "$work/unshare.log")"
for tool in dpkg-shlibdeps file; do
  tool_path=$(command -v "$tool")
  if unshare "${namespace[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' -- \
      "$work/no-tool" "$tool_path" cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/without-$tool" \
      >"$work/without-$tool.log" 2>&1; then
    fail "cpack succeeded without $tool: $(cat "$work/without-$tool.log")"
  fi
  grep -q "need $tool" "$work/without-$tool.log" || fail "cpack did not say that it needs $tool:
$(cat "$work/without-$tool.log")"
  ! ls "$work/without-$tool"/*.deb >/dev/null 2>&1 || fail "cpack left a package made without $tool"
done

# The last guard, should the tools be there and still find nothing: a package without
# dependencies is removed and the build fails.
mkdir -p "$work/bare/DEBIAN"
printf 'Package: bare\nVersion: 1\nArchitecture: all\nMaintainer: nobody <nobody@quobix.example>\nDescription: bare\n' \
  >"$work/bare/DEBIAN/control"
dpkg-deb --build "$work/bare" "$work/bare.deb" >/dev/null
if cmake -DCPACK_GENERATOR=DEB -DCPACK_PACKAGE_FILES="$work/bare.deb" -P "$source/cmake/DebianCheck.cmake" >"$work/check.log" 2>&1; then
  fail "a package without dependencies passed the check"
fi
[ ! -e "$work/bare.deb" ] || fail "the package without dependencies was left behind"

echo "PASS: installed and packaged ($(stat -c %s "$package") bytes; $depends)"
