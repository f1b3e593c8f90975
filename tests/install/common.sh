# Sourced by the install tests: fail MESSAGE ends the test with MESSAGE; $work is a folder of the
# test's own, removed when it ends; messages and sorting are the C locale's.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
