// The Wine session that wine.setup made (wine_session.sh): its display, to which the test program
// connects before its first test, Wine's settings, which it takes on, and Windows programs run in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

// How long the tests wait on Windows programs, which run on Wine.
inline const Pace kWindowsPace = {"windows", QUOBIX_WINDOWS_SLOWNESS};

// Runs the Windows program exe on Wine with the arguments, in folder (the test's own when empty),
// with the settings given on top of the session's; through exit_reporter.exe, so that its exit
// status is the one Windows gives it even where Wine kills its Unix process as it ends. A start
// that Wine failed before exit_reporter.exe ran is made again (wineFailedTheStart).
Program startWindows(const std::string &exe, const std::vector<std::string> &arguments,
                     const std::string &folder = "", const std::vector<std::string> &environment = {});

// The titles of the windows that test_window.exe, run in folder, has seen in the foreground, in
// turn; and the last of them, the one it reports now.
std::vector<std::string> reportedForegrounds(const ScratchFolder &folder);
std::string reportedForeground(const ScratchFolder &folder);
// Window titles as a failure shows them, each quoted: 'Decoy' '' 'Decoy'.
std::string quotedTitles(const std::vector<std::string> &titles);
// Waits until test_window.exe, run in folder, reports a window titled title in the foreground, as
// long as a Windows program may take for what; the failure says which window has it, and how long
// it waited.
::testing::AssertionResult foregroundBecomes(const ScratchFolder &folder, const std::string &title,
                                             Awaited what = Awaited::Foreground);
// Starts test_window.exe in folder with its arguments (class, title and the decoy's title, if
// any) as window, and waits, as long as a window may take to come, until it reports a window
// titled foreground in the foreground.
::testing::AssertionResult openTestWindow(Program &window, const ScratchFolder &folder,
                                          const std::vector<std::string> &arguments,
                                          const std::string &foreground);

// Opens another program's window of the class and title given (test_window.exe, run in folder, as
// window), and waits until it has the foreground.
::testing::AssertionResult startOtherWindow(Program &window, const ScratchFolder &folder,
                                            const std::string &className, const std::string &title);

// Whether exit_reporter.exe, having ended with this status and report, never ran: it writes to the
// report before anything else. Wine fails a start so now and then, ending it with 1 before the
// program runs: the address it keeps for the data that every program shares with Wine was taken
// (it says so only with its error messages on, "failed to map the shared user data").
bool wineFailedTheStart(int status, const std::string &report);

// How a Windows program stands, for a failure's message: whether it runs or how it ended, what the
// Wine server has said since desktop_user.exe was on the desktop, and which of the session's
// keepers has ended. The server kills a process it cannot go on with, which then ends with 1 and no
// word of its own, and may say why; it kills every program so as it shuts down, which it does once
// desktop_user.exe has gone with the cases' programs.
std::string howItStands(Program &program);

// Those of the X server, Wine server and desktop_user.exe of the session in the state folder that no
// longer run (or were never recorded there), by name.
std::vector<std::string> endedKeepers(const std::string &state);

// Unix path as a Windows program sees it: on drive Z:, with backslashes.
std::string windowsPath(const std::string &path);
