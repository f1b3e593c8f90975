// The environment variables through which the tests name exit_reporter.exe's report file, and have
// it take its first starts of the program as failed by Wine, to see it try again; and what the
// report holds while the program runs, before its exit status.
#pragma once

#define STATUS_REPORT_VARIABLE "QUOBIX_STATUS_REPORT"
#define FAILED_STARTS_VARIABLE "QUOBIX_FAILED_STARTS"
#define RUNNING_REPORT "running\n"
