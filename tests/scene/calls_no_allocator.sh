#!/bin/sh
# Fails when any of the given static libraries calls an allocator, or when nm cannot list what
# they call: a scan that sees nothing must not pass.
# Usage: calls_no_allocator.sh NM LIBRARY...
set -u
nm=$1
shift
if ! symbols=$("$nm" -uC "$@"); then
  echo "FAIL: nm could not read $*" >&2
  exit 1
fi
# Every one of them draws or multiplies matrices through GL: a listing without a GL call is not
# a listing of these libraries.
if ! printf '%s\n' "$symbols" | grep -qE ' U gl[A-Z]'; then
  echo "FAIL: nm listed no GL call among the undefined symbols of $*" >&2
  exit 1
fi
if printf '%s\n' "$symbols" | grep -E ' U (malloc|calloc|realloc|aligned_alloc|posix_memalign|operator new)'; then
  echo "FAIL: an allocator is called" >&2
  exit 1
fi
echo "PASS: no allocator among the calls of $*"
