// The environment variable through which the tests name exit_reporter.exe's report file.
#pragma once

#define STATUS_REPORT_VARIABLE "QUOBIX_STATUS_REPORT"
