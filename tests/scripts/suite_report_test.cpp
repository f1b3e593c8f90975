// scripts/suite-report.sh, which test.sh and load-check.sh read CTest's JUnit report with: the time
// of the build, of the tests and of each group of them, the longest first, and the tests that did
// not pass, their names as CTest escaped them read back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "script_sandbox.h"

namespace {

// A report as CTest writes it, of tests from several groups: a test's output that looks like a
// testcase line is escaped, as CTest escapes every "<" in it.
const char kReport[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux-c++"
	tests="9"
	failures="2"
	disabled="0"
	skipped="0"
	hostname="vm"
	time="21"
	timestamp="2026-12-26T00:03:53"
	>
	<testcase name="program.Shared/ProgramBehaviour.Quit/linux" classname="program.Shared/ProgramBehaviour.Quit/linux" time="1.25" status="run">
		<system-out>&lt;testcase name="scripts.NotATest" classname="x" time="99" status="fail"&gt;
</system-out>
	</testcase>
	<testcase name="program.Grab.ShowsTheCube" classname="program.Grab.ShowsTheCube" time="2.5" status="run">
	</testcase>
	<testcase name="arm.program.Grab.ShowsTheCube" classname="arm.program.Grab.ShowsTheCube" time="7" status="fail">
		<failure message="Failed"/>
	</testcase>
	<testcase name="arm.es.program.Grab.ShowsTheCube" classname="arm.es.program.Grab.ShowsTheCube" time="1" status="run">
	</testcase>
	<testcase name="arm.scene.Scene.Turns" classname="arm.scene.Scene.Turns" time="3.05" status="run">
	</testcase>
	<testcase name="wine.setup" classname="wine.setup" time="0.5" status="run">
	</testcase>
	<testcase name="wine.program.Shared/ProgramBehaviour.Quit/windows" classname="wine.program.Shared/ProgramBehaviour.Quit/windows" time="3.25" status="notrun">
	</testcase>
	<testcase name="scripts.Rows/Case.Named/A&lt;B&amp;C" classname="scripts.Rows/Case.Named/A&lt;B&amp;C" time="0.25" status="fail">
	</testcase>
	<testcase name="frame_benchmark_runs" classname="frame_benchmark_runs" time="0.125" status="run">
	</testcase>
</testsuite>
)";

// Runs one shell line against the report and returns its status and output. The line goes into a
// small script as it stands, so "suite_times report.xml 312 95" becomes a call with three
// arguments. The script ends with that line, so its status is the call's own.
ScriptRun readReport(const ScriptSandbox &sandbox, const std::string &function)
{
    // Each stream is a temporary that closes at the end of its statement, so both files are fully
    // written before bash reads them.
    std::ofstream(sandbox.root() + "/report.xml") << kReport;
    // Sourcing and the report's name are relative paths, so the script first moves to its own
    // folder, the sandbox's root.
    std::ofstream(sandbox.root() + "/read.sh") << "cd \"$(dirname \"$0\")\"\n"
                                                  ". scripts/suite-report.sh\n"
                                               << function << "\n";
    // Output holds standard error too, so a complaint from the shell would break the exact
    // comparisons below.
    return sandbox.run("read.sh", {});
}

TEST(SuiteReport, TimesTheBuildTheTestsAndEachGroupTheLongestFirst)
{
    ScriptSandbox sandbox;
    const ScriptRun run = readReport(sandbox, "suite_times report.xml 312 95");
    EXPECT_EQ(run.status, 0) << run.output;
    // The wine group adds 0.5 and 3.25 to 3.75, shown as 3.8, and takes in wine.setup and
    // wine.program alike, while arm.program and arm.scene stay apart. Failed and not-run tests
    // count as well. A name without a dot is its own group. Were the escaped testcase line read as
    // a test, scripts would show 2 tests and over 99 seconds.
    EXPECT_EQ(run.output, "Time: the build took 312 s and the tests 95 s.\n"
                          "The tests' time by group, each group's tests one after another:\n"
                          "  group                     seconds  tests\n"
                          "  arm.program                   7.0      1\n"
                          "  program                       3.8      2\n"
                          "  wine                          3.8      2\n"
                          "  arm.scene                     3.0      1\n"
                          "  arm.es.program                1.0      1\n"
                          "  scripts                       0.2      1\n"
                          "  frame_benchmark_runs          0.1      1\n");
}

TEST(SuiteReport, WithoutAReportTimesTheBuildAndTheTestsAlone)
{
    ScriptSandbox sandbox;
    // The helper still writes report.xml, but the call names a file that does not exist; that must
    // neither fail nor print an error.
    const ScriptRun run = readReport(sandbox, "suite_times missing.xml 312 0");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "Time: the build took 312 s and the tests 0 s.\n");
}

TEST(SuiteReport, NamesTheTestsThatDidNotPassAsCtestNamedThem)
{
    ScriptSandbox sandbox;
    const ScriptRun run = readReport(sandbox, "suite_failures report.xml");
    EXPECT_EQ(run.status, 0) << run.output;
    // Names keep the report's order, and listing failures still gives status 0. The last name has
    // its &lt; and &amp; turned back into < and &.
    EXPECT_EQ(run.output, "arm.program.Grab.ShowsTheCube (fail)\n"
                          "wine.program.Shared/ProgramBehaviour.Quit/windows (notrun)\n"
                          "scripts.Rows/Case.Named/A<B&C (fail)\n");
}

} // namespace
