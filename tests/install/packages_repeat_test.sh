#!/usr/bin/env bash
# Builds the Debian packages (scripts/package.sh) and the Windows ZIP (scripts/build-windows.sh)
# twice, from two copies of the source in two folders, at two times, under two umasks, two locales
# and two time zones, with no SOURCE_DATE_EPOCH given, and fails unless both builds give the same
# bytes. The first build's packages stay in OUTPUT_DIR/first for the other install tests.
# FREEGLUT_PREFIX, when given, is a ready freeglut for Windows (the Windows build's) that both
# builds link; otherwise the first builds one, from a fresh fetch of its source.
# Usage: packages_repeat_test.sh SOURCE_DIR OUTPUT_DIR [FREEGLUT_PREFIX]
set -euo pipefail
source=$1
output=$2
ready_freeglut=${3:-}
. "$(dirname "$0")/common.sh"
unset SOURCE_DATE_EPOCH
# Both builds compile everything themselves: a compiler cache would hand the second the first's
# objects, and hide a compiler whose output differs from run to run.
export CCACHE_DISABLE=1

# Each build: its folder under OUTPUT_DIR, umask, locale and time zone. Estonian sorts letters in
# an order of its own, and New Zealand's clock is 12 or 13 hours ahead of UTC: the changelog's
# time falls on another day there.
builds="first 022 C UTC
second/in/another/folder 077 et_EE.UTF-8 Pacific/Auckland"
# The second locale is made here, as the system need not have it.
export LOCPATH=$work/locale
mkdir -p "$LOCPATH"
localedef -i et_EE -f UTF-8 "$LOCPATH/et_EE.UTF-8" >"$work/localedef.log" 2>&1 ||
  fail "localedef cannot make et_EE.UTF-8: $(cat "$work/localedef.log")"
[ "$(LC_ALL=et_EE.UTF-8 locale charmap)" = UTF-8 ] || fail "the et_EE.UTF-8 locale does not load"
changelog_time=$(dpkg-parsechangelog -l "$source/debian/changelog" -STimestamp)
[ "$(TZ=UTC date -d "@$changelog_time" +%F)" != "$(TZ=Pacific/Auckland date -d "@$changelog_time" +%F)" ] ||
  fail "no time zone data for Pacific/Auckland (tzdata)"

# The first build's Windows tree is kept from run to run; the second builds against the first's
# freeglut, or the ready one, and starts afresh otherwise. The ZIP's bytes are this project's:
# freeglut is an input of both builds, the same.
rm -rf "$output/second" "$output/first/source" "$output/first/debian"
while read -r folder umask locale zone; do
  mkdir -p "$output/$folder/source"
  # Copied as a clone would be: its own modes under its umask, and its files' times now.
  (umask "$umask" && tar -C "$source" --exclude-vcs --exclude-tag-all=CMakeCache.txt \
    --exclude=./build --exclude='./build-*' -cf - . |
    tar -C "$output/$folder/source" --no-same-permissions --touch -xf -)
  windows=$output/$folder/windows
  freeglut=$ready_freeglut
  [ -n "$freeglut" ] || [ "$folder" = first ] || freeglut=$output/first/windows/freeglut
  (
    umask "$umask"
    export LC_ALL=$locale TZ=$zone
    cd "$output/$folder/source"
    bash scripts/package.sh "$output/$folder/debian" >"$output/$folder/package.log" 2>&1 ||
      fail "package.sh fails in $folder: $(cat "$output/$folder/package.log")"
    FREEGLUT_PREFIX=$freeglut bash scripts/build-windows.sh "$windows" >"$output/$folder/windows.log" 2>&1 ||
      fail "build-windows.sh fails in $folder: $(cat "$output/$folder/windows.log")"
  )
  # Whole seconds apart, so that a time stamp of the build's own shows.
  sleep 1
done <<<"$builds"

second=$output/second/in/another/folder
compared=0
# The source package as well: the same source from every clone.
for package in debian/quobix_*.dsc debian/quobix_*.tar.xz debian/quobix_*.deb debian/quobix-dbgsym_*.deb \
  windows/quobix-*-win64.zip; do
  for first in "$output"/first/$package; do
    [ -f "$first" ] || fail "the first build made no $package"
    cmp "$first" "$second/${first#"$output/first/"}" || fail "the two builds of $package differ"
    compared=$((compared + 1))
  done
done
echo "PASS: $compared packages the same from both builds"
