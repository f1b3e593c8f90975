# Sourced by the install tests: fail MESSAGE (scripts/common.sh) ends the test with MESSAGE; $work
# is a folder of the test's own, removed when it ends; messages and sorting are the C locale's.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
