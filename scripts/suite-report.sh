# Runs the suite under CTest, and reads CTest's JUnit report of a run: the tests that did not pass,
# and the time each group of tests took. Sourced by test.sh and load-check.sh.
#
# In the report every test is one <testcase name="..." classname="..." time="..." status="...">
# line of CTest's own, which escapes every "<" of the tests' names and output: a line of a test's
# output never starts like one.

# Runs the tests of BUILD under CTest, its report in REPORT, with any further CTest arguments. One
# test more than cores runs at a time: many tests spend some of their time waiting on an X server,
# Wine or a program under the emulator, and a core left idle then would leave the suite slower.
run_ctest() { # run_ctest BUILD REPORT [CTEST_ARGUMENT...]
  local build=$1 report=$2
  shift 2
  ctest --test-dir "$build" --output-on-failure --parallel "$(($(nproc) + 1))" --no-tests=error \
    --output-junit "$report" "$@"
}

# The testcase lines of REPORT as "status<TAB>seconds<TAB>name", the name unescaped.
suite_report_cases() { # suite_report_cases REPORT
  sed -n 's/^[[:space:]]*<testcase name="\([^"]*\)" classname="[^"]*" time="\([^"]*\)" status="\([^"]*\)".*/\3\t\2\t\1/p' "$1" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}

# The tests of REPORT that did not pass (failed, not run, skipped or disabled), a line each:
# the name, then CTest's word for what became of it.
suite_failures() { # suite_failures REPORT
  suite_report_cases "$1" | awk -F '\t' '$1 != "run" { print $3 " (" $1 ")" }'
}

# How long each group of REPORT's tests took, the longest first: the group, the seconds its tests
# took one after another, and how many they are. A group is the folder a test's name starts with,
# behind the prefixes of the build it runs on (arm., es.): program, arm.program, wine, scripts...
# Tests run in parallel, so the groups' times add up to more than the run's.
suite_group_times() { # suite_group_times REPORT
  suite_report_cases "$1" | awk -F '\t' '
    {
      count = split($3, part, ".")
      group = ""
      for (i = 1; i < count && (part[i] == "arm" || part[i] == "es"); i++)
        group = group part[i] "."
      group = group part[i]
      seconds[group] += $2
      tests[group]++
    }
    END { for (group in seconds) printf "%s\t%.1f\t%d\n", group, seconds[group], tests[group] }' |
    sort -t "$(printf '\t')" -k2,2nr -k1,1
}

# Prints where the time of a run of test.sh went: the build (everything before the tests) and the
# tests, as the clock saw them, then each group's share from REPORT.
suite_times() { # suite_times REPORT BUILD_SECONDS TEST_SECONDS
  local report=$1 group seconds tests
  echo "Time: the build took $2 s and the tests $3 s."
  [ -f "$report" ] || return 0
  echo "The tests' time by group, each group's tests one after another:"
  printf '  %-24s %8s %6s\n' group seconds tests
  while IFS=$'\t' read -r group seconds tests; do
    printf '  %-24s %8s %6d\n' "$group" "$seconds" "$tests"
  done < <(suite_group_times "$report")
}
