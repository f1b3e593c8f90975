#!/usr/bin/env bash
# The packaged quobix carries Debian's hardening, as hardening-check (devscripts), its own debug
# information (the -dbgsym package) and its machine code show, and quobix.exe the address-space and
# no-execute flags Windows reads from its PE header.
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
report=$(hardening-check --nocfprotection "$program" 2>&1) || fail "hardening-check fails:
$report"
# Each line hardening-check must give. It can tell stack clash protection only where a frame is
# large enough to be probed, and fortification only where a fortifiable function is called: when
# it cannot tell, the compiler's own record of its options below must show them. Control-flow
# integrity it reads from the program's mark, which the linker leaves out, as for Debian 12's own
# programs, because the C start files carry none: hardening-check is told not to require it, and
# the program's own functions are checked for their landing pads below instead.
expected="Position Independent Executable: yes
Stack protected: yes
Fortify Source functions: (yes.*|unknown, no protectable libc functions used)
Read-only relocations: yes
Immediate binding: yes
Stack clash protection: (yes|unknown, no -fstack-clash-protection instructions found)
Control flow integrity: no, not found! \(ignored\)"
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

# Every global function of the program's own code (those the debug information gives a source line)
# starts with the landing pad that an indirect call or jump must reach: endbr64. The compiler leaves
# it out of local functions whose address is never taken, which nothing can reach indirectly.
functions=$(nm -l --defined-only "$debug_file" | awk '$2 == "T" && NF >= 4 { print $1, $3 }')
[ -n "$functions" ] || fail "the debug file names no function of the program's own"
first_instructions=$(objdump -d --no-show-raw-insn "$program" | sed -n 's/^ *\([0-9a-f]*\):\t\([a-z0-9]*\).*/\1 \2/p')
without=$(awk 'NR == FNR { first[$1] = $2; next }
  { address = $1; sub(/^0+/, "", address); if (first[address] != "endbr64") print $2 }' \
  <(echo "$first_instructions") <(echo "$functions"))
[ -z "$without" ] || fail "functions without endbr64 at their start: $without"

headers=$("$objdump" -p "$exe") || fail "$objdump cannot read $exe"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qxE "[[:space:]]+$flag" <<<"$headers" || fail "quobix.exe lacks $flag:
$(grep -A6 DllCharacteristics <<<"$headers")"
done
echo "PASS: hardened as Debian builds (Linux), $(wc -l <<<"$functions") functions with landing pads, and with the three PE flags (Windows)"
