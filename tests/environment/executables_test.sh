#!/bin/sh
# Each executable given is a 32-bit ARM ELF file for the EABI's soft-float calls, built for ARMv5TE
# with no floating-point or SIMD instructions: what runs on the handheld's XScale.
# Usage: executables_test.sh READELF EXECUTABLE...
set -u
readelf=$1
shift
status=0
for executable in "$@"; do
  if ! record=$("$readelf" -h -A "$executable"); then
    echo "FAIL: $readelf could not read $executable"
    status=1
    continue
  fi
  for wanted in 'Class: *ELF32$' 'Machine: *ARM$' 'Flags: .*Version5 EABI, soft-float ABI' 'Tag_CPU_arch: v5TE$'; do
    if ! printf '%s\n' "$record" | grep -q -- "$wanted"; then
      echo "FAIL: $executable: no line matching '$wanted'"
      status=1
    fi
  done
  # A floating-point unit's instructions, or floats passed in its registers.
  if printf '%s\n' "$record" | grep -E 'Tag_(FP_arch|Advanced_SIMD_arch|ABI_VFP_args|VFP_arch)'; then
    echo "FAIL: $executable uses a floating-point unit"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "PASS: $# soft-float ARMv5TE executables"
exit "$status"
