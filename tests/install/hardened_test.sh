#!/usr/bin/env bash
# The packaged quobix carries Debian's hardening, as hardening-check (devscripts) and its own debug
# information (the -dbgsym package) show, and quobix.exe the address-space and no-execute flags
# Windows reads from its PE header.
# Usage: hardened_test.sh DEBIAN_DIR QUOBIX_EXE OBJDUMP
set -euo pipefail
debian=$1
exe=$2
objdump=$3
. "$(dirname "$0")/common.sh"

for package in "$debian"/quobix_*.deb "$debian"/quobix-dbgsym_*.deb; do
  dpkg-deb -x "$package" "$work"
done
program=$work/usr/bin/quobix
report=$(hardening-check "$program" 2>&1) || fail "hardening-check fails:
$report"
# Each line hardening-check must give. It can tell stack clash protection only where a frame is
# large enough to be probed, and fortification only where a fortifiable function is called: when
# it cannot tell, the compiler's own record of its options below must show them.
expected="Position Independent Executable: yes
Stack protected: yes
Fortify Source functions: (yes.*|unknown, no protectable libc functions used)
Read-only relocations: yes
Immediate binding: yes
Stack clash protection: (yes|unknown, no -fstack-clash-protection instructions found)
Control flow integrity: yes"
while read -r line; do
  grep -qxE " $line" <<<"$report" || fail "hardening-check does not say \"$line\":
$report"
done <<<"$expected"

# Every unit of the program's own code was compiled with each of these.
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
debug_file=$work/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$debug_file" ] || fail "the -dbgsym package has no debug file for build ID $build_id"
producers=$(readelf --debug-dump=info "$debug_file" | sed -n 's/.*DW_AT_producer *: ([^)]*): //p')
[ -n "$producers" ] || fail "the debug file records no compiler options"
for option in -fstack-protector-strong -fstack-clash-protection -fcf-protection=full; do
  without=$(grep -vF -- " $option " <<<"$producers" || true)
  [ -z "$without" ] || fail "compiled without $option: $without"
done

headers=$("$objdump" -p "$exe") || fail "$objdump cannot read $exe"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qxE "[[:space:]]+$flag" <<<"$headers" || fail "quobix.exe lacks $flag:
$(grep -A6 DllCharacteristics <<<"$headers")"
done
echo "PASS: hardened as Debian builds (Linux) and with the three PE flags (Windows)"
