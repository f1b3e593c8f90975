// How long the tests wait on a program for each thing it does, by the build it is of: the one table
// of bounds, each grown by how many times slower than the machine's own build that build's
// programs run here, as cmake/Flavours.cmake's quobix_slowness gives it.
#pragma once

#include <string>

// What a test waits for a program to do.
enum class Awaited {
    Window,     // to show its window, once started
    Frame,      // to draw a frame: its first, one at a new size, the next
    Menu,       // to open its menu, draw it or close it
    Foreground, // to bring a window to the foreground
    End,        // to end once told to, its window gone
    Run,        // to do its work and end by itself
    Ready,      // to be ready for the test: an X server to take connections, a window manager the screen
};

// A build as the waits on its programs see it. A constant one is ready before any test's globals.
struct Pace {
    const char *build; // as the tests name it: linux, armel, windows...; "machine" for its tools
    double slowness;   // how many times as long as the machine's own build its programs take

    // The bound of a wait on this build: far above what the program takes on a busy machine.
    double seconds(Awaited what) const;
    // What a failure says when that bound was reached: what was waited for, how long, on which
    // build.
    std::string reached(Awaited what) const;
};

// The machine's own tools: xdotool, objdump, CMake, a script.
inline constexpr char kMachine[] = "machine";
inline constexpr Pace kMachinePace = {kMachine, 1.0};
// The build of the test's own tree, whose programs its tests run.
extern const Pace kThisBuildPace;
