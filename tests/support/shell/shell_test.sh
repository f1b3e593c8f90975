# Sourced by the shell tests, each in a folder of tests/: stand-ins for the tools that the script
# under test calls, which record their calls through stand_in.sh as the script tests' do, and
# failures recorded one by one, so that a test goes on and tells them all.

stand_in_body=$(cd "$(dirname "$0")/../support/shell" && pwd)/stand_in.sh
failures=0

# stand_in SANDBOX NAME BEHAVIOUR: puts SANDBOX/bin/NAME in place. It records each call in
# SANDBOX/calls.log, then runs BEHAVIOUR, shell text, with the call's arguments and $sandbox set.
stand_in() {
  mkdir -p "$1/bin" "$1/behaviour"
  printf "#!/bin/sh\n# A stand-in of the shell tests.\nsandbox='%s'\n. '%s'\n" "$1" "$stand_in_body" >"$1/bin/$2"
  chmod +x "$1/bin/$2"
  printf '%s\n' "$3" >"$1/behaviour/$2"
}

# calls_of SANDBOX NAME [FIRST_ARGUMENT]: how many calls of NAME the log holds since the last
# forget_calls; with FIRST_ARGUMENT, only those that it starts.
calls_of() {
  [ -s "$1/calls.log" ] || {
    echo 0
    return
  }
  # A line a call: the name, DISPLAY, DEBIAN_FRONTEND, then the arguments, tab-separated.
  awk -F '\t' -v name="$2" -v first="${3-}" -v any=$(($# < 3)) \
    '$1 == name && (any || $4 == first) { n++ } END { print n + 0 }' "$1/calls.log"
}

forget_calls() { # forget_calls SANDBOX
  : >"$1/calls.log"
}

# record_failure MESSAGE: says "FAIL: MESSAGE" and goes on; end_test then ends the test with status 1.
record_failure() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# end_test: status 1 after any recorded failure; otherwise says PASS.
end_test() {
  [ "$failures" -eq 0 ] || exit 1
  echo "PASS"
  exit 0
}
