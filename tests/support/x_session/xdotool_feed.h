// One xdotool that does many commands, read one line each as they come, in place of a process
// for each: a process's start is most of what a gesture costs, and a test of hundreds pays it.
#pragma once

#include <string>
#include <vector>

#include "process.h"

// One at a time. While it lives, xdotool() sends its commands to it (x_session.h). Each is still
// done before xdotool() answers; what changes is that an X error ends the feed, and its later
// commands fail.
class XdotoolFeed {
public:
    // Starts xdotool on the server that the test is connected to.
    XdotoolFeed();
    // Ends it, and sends the commands that follow to processes of their own again.
    ~XdotoolFeed();
    XdotoolFeed(const XdotoolFeed &) = delete;
    XdotoolFeed &operator=(const XdotoolFeed &) = delete;

    // Has xdotool do the command and waits until it has: true when it did so in time and said
    // nothing of its own (a command it does not know, a key name it ignores, an X error).
    bool run(const std::vector<std::string> &arguments);

private:
    // Whether the answer to the query sent after the command has come, or xdotool has ended.
    bool replied();

    Program xdotool_;
    int commands_ = -1; // our end of the pipe that xdotool reads its commands from
    int replies_ = -1;  // its output, read from where the last reply ended
    std::string unread_;
};

// The feed that lives now, nullptr when none does.
XdotoolFeed *activeXdotoolFeed();
