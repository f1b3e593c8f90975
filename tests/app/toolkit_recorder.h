// A stand-in for the toolkit and for init, linked into a test build of main: each call is
// recorded with its arguments written out, in the order made.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// One call as recorded: the function's name and its arguments as text.
struct ToolkitCall {
    std::string function;
    std::vector<std::string> arguments;
};

bool operator==(const ToolkitCall &a, const ToolkitCall &b);
std::ostream &operator<<(std::ostream &out, const ToolkitCall &call);

// The calls made since the last clearToolkitCalls, oldest first.
const std::vector<ToolkitCall> &toolkitCalls();
void clearToolkitCalls();

// init as the test build of main calls it: under this name, so that the scene's own init, which
// needs a GL context, stays out of the way.
void initStandIn();

// How the stand-in writes arguments, for tests to write the calls they expect the same way.
std::string quoted(const char *text);
std::string argumentVectorText(char **argv);
std::string displayModeText(unsigned int mode);
std::string callbackName(void (*callback)());
std::string callbackName(void (*callback)(int));
std::string callbackName(void (*callback)(int, int));
std::string callbackName(void (*callback)(int, int, int));
