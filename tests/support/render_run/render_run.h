// quobix-render run by a test, and a scratch folder for the pictures it makes.
#pragma once

#include <string>
#include <vector>

// The pictures it makes go in a ScratchFolder.
#include "temporary.h"

struct RenderRun {
    int status = -1;    // -1: still running when the wait ended (then it is killed)
    std::string output; // its standard output and error together
};

// Runs quobix-render with the arguments and waits, as long as a program of this tree's build may
// take, for it to end.
RenderRun runQuobixRender(const std::vector<std::string> &arguments);
