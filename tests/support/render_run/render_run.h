// quobix-render run by a test, and a scratch directory for the pictures it makes.
#pragma once

#include <string>
#include <vector>

struct RenderRun {
    int status = -1;    // -1: still running when the wait ended (then it is killed)
    std::string output; // its standard output and error together
};

// Runs quobix-render with the arguments and waits, generously, for it to end.
RenderRun runQuobixRender(const std::vector<std::string> &arguments);

// A fresh directory, removed with everything in it when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
