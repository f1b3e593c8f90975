// The GL calls of the real program on Xvfb, traced by apitrace: init, the reshape block and every
// frame, call by call, each argument with the exact bits its steps give.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "camera_model.h"
#include "camera_reference.h"
#include "cube_frames.h"
#include "cube_model.h"
#include "hex.h"
#include "tool_paths.h"
#include "trace_platform.h"
#include "x11_driver.h"

namespace {

// The size the test gives the window once it runs, with an aspect that is not a round number; small,
// as the frames after it are most of what an emulated build's trace costs.
constexpr int kResizedWidth = 160;
constexpr int kResizedHeight = 100;
// Both angles are back at 0 after 360 frames; the trace goes past that.
constexpr int kFramesToTrace = 361;

// apitrace's flag for a call it records of its own accord.
constexpr int kFakeCall = 1;

std::vector<TracedCall> readCalls(const std::string &path)
{
    std::vector<TracedCall> calls;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        TracedCall call;
        words >> call.flags >> call.name >> call.result;
        for (std::string word; words >> word;)
            call.arguments.push_back(word);
        calls.push_back(call);
    }
    return calls;
}

// What the program itself called on its window's GL context, with a "swap" where the toolkit
// presented a frame. The rest is the toolkit's or the tracer's:
// - every window-system call (glX or egl): the toolkit's (choosing a configuration, making
//   contexts current, looking up functions, swapping buffers);
// - the glFlush just before each swap: glutSwapBuffers flushes before it swaps;
// - everything on another drawable: the pop-up menu's window has a context of its own;
// - apitrace's fake calls, such as the viewport it notes at each make-current, but for the
//   vertex pointer: see frameCalls.
std::vector<TracedCall> programCalls(const std::vector<TracedCall> &trace, Window window)
{
    const TracePlatform &platform = kTracePlatform;
    const std::string drawable = tracedDrawable(trace, window);
    std::vector<TracedCall> calls;
    bool onWindow = false;
    for (const TracedCall &call : trace) {
        const auto &makeCurrent = platform.makeCurrentCalls;
        if (std::find(makeCurrent.begin(), makeCurrent.end(), call.name) != makeCurrent.end()) {
            // (display, drawable, ...)
            onWindow = !drawable.empty() && call.arguments.size() > 1 && call.arguments[1] == drawable;
            continue;
        }
        if (!onWindow)
            continue;
        if (call.name == platform.swapCall) {
            if (!calls.empty() && calls.back().name == "glFlush")
                calls.pop_back();
            calls.push_back({0, "swap", "", {}});
            continue;
        }
        if (call.name.rfind(platform.windowSystemPrefix, 0) == 0 ||
            ((call.flags & kFakeCall) != 0 && call.name != "glVertexPointer"))
            continue;
        calls.push_back(call);
    }
    return calls;
}

// An expected argument: a number, which the traced one must equal bit for bit, or a blob's bytes.
struct Argument {
    Argument(double value) : number(value) {}
    explicit Argument(std::string bytes) : blob(std::move(bytes)), isBlob(true) {}
    double number = 0.0;
    std::string blob;
    bool isBlob = false;
};

struct Expected {
    std::string name;
    std::vector<Argument> arguments;
};

bool sameBits(double a, double b)
{
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

bool matches(const std::string &traced, const Argument &expected)
{
    if (expected.isBlob)
        return traced == "blob:" + expected.blob;
    char *end = nullptr;
    const double value = std::strtod(traced.c_str(), &end);
    return !traced.empty() && *end == '\0' && sameBits(value, expected.number);
}

bool matches(const TracedCall &call, const Expected &expected)
{
    if (call.name != expected.name || call.arguments.size() != expected.arguments.size())
        return false;
    for (std::size_t i = 0; i < call.arguments.size(); ++i)
        if (!matches(call.arguments[i], expected.arguments[i]))
            return false;
    return true;
}

std::string describe(const TracedCall &call)
{
    std::string text = call.name + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i)
        text += (i > 0 ? ", " : "") + call.arguments[i];
    return text + ")";
}

std::string describe(const Expected &expected)
{
    std::string text = expected.name + "(";
    for (std::size_t i = 0; i < expected.arguments.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", expected.arguments[i].number);
        text += (i > 0 ? ", " : "") +
                (expected.arguments[i].isBlob ? "blob:" + expected.arguments[i].blob : number);
    }
    return text + ")";
}

// Checks the calls from next on against the expected ones and moves next past them; at the first
// difference, reports it as a failure and returns false.
bool expectCalls(const std::vector<TracedCall> &calls, std::size_t &next, const std::vector<Expected> &expected,
                 const std::string &where)
{
    for (std::size_t i = 0; i < expected.size(); ++i, ++next) {
        if (next >= calls.size()) {
            ADD_FAILURE() << where << ", call " << i << ": the trace ends; expected "
                          << describe(expected[i]);
            return false;
        }
        if (!matches(calls[next], expected[i])) {
            ADD_FAILURE() << where << ", call " << i << ": " << describe(calls[next]) << "\n  expected "
                          << describe(expected[i]);
            return false;
        }
    }
    return true;
}

std::vector<Argument> arguments(const float *values, int count)
{
    return std::vector<Argument>(values, values + count);
}

// init; its glVertexPointer is expected in frameCalls. Its glClearDepthf is the platform's own
// call: glClearDepth on desktop GL, glClearDepthf itself on OpenGL ES.
std::vector<Expected> initCalls()
{
    return {{"glEnable", {GL_DEPTH_TEST}},
            {"glDepthFunc", {GL_LEQUAL}},
            {"glClearColor", {0.0, 0.0, 0.0, 0.0}},
            {kTracePlatform.clearDepthCall, {1.0}},
            {"glEnableClientState", {GL_VERTEX_ARRAY}},
            {"glShadeModel", {GL_FLAT}}};
}

std::vector<Expected> reshapeCalls(int width, int height)
{
    const Matrix projection =
        camera_reference::matrixOf(camera_reference::reshapeRow(width, height).projection);
    return {{"glMatrixMode", {GL_PROJECTION}},
            {"glLoadIdentity", {}},
            {"glViewport", {0, 0, static_cast<double>(width), static_cast<double>(height)}},
            {"glMultMatrixf", arguments(projection.data(), 16)},
            {"glMatrixMode", {GL_MODELVIEW}},
            {"glLoadIdentity", {}}};
}

// The bytes of the vertex table up to the end of face, in hex.
std::string verticesThrough(int face)
{
    return hexOf(cube_model::kVertices,
                 (face + 1) * cube_model::kVerticesPerFace * sizeof cube_model::kVertices[0]);
}

// Frame n, drawn at xrot = 2n and yrot = 3n degrees modulo 360, and presented. The vertex pointer
// that init sets points into the program's memory, which apitrace copies only when a draw reads
// it: it records it as a fake glVertexPointer before each glDrawArrays, with the vertices up to
// the last one that draw reads. That is where it is checked; its place in init cannot be seen.
std::vector<Expected> frameCalls(int frame)
{
    // The view display sets, from the eye on the Z axis to the origin, Y up: its rotation, then -eye.
    const camera_reference::LookAtRow &view = camera_reference::lookAtRow(
        {0, 0, static_cast<float>(camera_model::kEyeDistance)}, {0, 0, 0}, {0, 1, 0});
    const Matrix rotation = camera_reference::matrixOf(view.rotation);
    const camera_reference::Vector eye = camera_reference::vectorOf(view.eye);
    std::vector<Expected> calls = {{"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}},
                                   {"glLoadIdentity", {}},
                                   {"glMultMatrixf", arguments(rotation.data(), 16)},
                                   {"glTranslatef", {-eye[0], -eye[1], -eye[2]}},
                                   {"glRotatef", {anglesOfFrame(frame).xrot, 1, 0, 0}},
                                   {"glRotatef", {anglesOfFrame(frame).yrot, 0, 1, 0}}};
    for (int pair = 0; pair < cube_model::kPairCount; ++pair) {
        calls.push_back({"glColor4f", arguments(cube_model::kPairColours[pair], 4)});
        for (int face = 2 * pair; face <= 2 * pair + 1; ++face) {
            calls.push_back({"glVertexPointer", {3, GL_FLOAT, 0, Argument(verticesThrough(face))}});
            calls.push_back({"glDrawArrays",
                             {GL_TRIANGLE_STRIP, static_cast<double>(cube_model::kVerticesPerFace * face),
                              cube_model::kVerticesPerFace}});
        }
    }
    calls.push_back({"glFlush", {}});
    calls.push_back({"swap", {}});
    return calls;
}

TEST(Trace, InitReshapeAndEveryFrameCallByCall)
{
    const TemporaryFile trace("quobix-trace"), traced("quobix-calls");
    ASSERT_FALSE(trace.path().empty() || traced.path().empty()) << "no temporary files";
    Program program =
        startQuobix({}, testDisplay(), {"LD_PRELOAD=" + kTracerPath, "TRACE_FILE=" + trace.path()});
    const Window window = waitForWindow(kTitle, kBuildPace.seconds(Awaited::Window));
    ASSERT_NE(window, 0u) << kBuildPace.reached(Awaited::Window) << "; " << programOutput(program);
    const Geometry initial = windowGeometry(window);
    ASSERT_TRUE(waitForFrameAtSize(window, initial.width, initial.height, kBuildPace));
    ASSERT_TRUE(xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(kResizedWidth),
                         std::to_string(kResizedHeight)}));
    ASSERT_TRUE(waitForFrameAtSize(window, kResizedWidth, kResizedHeight, kBuildPace));
    // Each change of the picture is one frame at least.
    const int changes = waitForPictureChanges(window, kFramesToTrace, kBuildPace.seconds(Awaited::Frame));
    ASSERT_EQ(changes, kFramesToTrace) << "the cube stopped turning; " << kBuildPace.reached(Awaited::Frame);
    ASSERT_TRUE(movePointerInto(window, 20, 20));
    ASSERT_TRUE(xdotool({"key", "Up"}));
    // The tracer writes out the rest of the trace as the program exits.
    ASSERT_TRUE(endsWith(program, 0, kBuildPace));

    // The trace is as long, whichever build made it, and the machine reads it.
    Program reader = startProgram(kPython, {kTraceCalls, kApitrace, trace.path(), traced.path()}, "");
    ASSERT_TRUE(endsWith(reader, 0, kMachinePace, Awaited::Run)) << "reading the trace";
    const std::vector<TracedCall> calls = programCalls(readCalls(traced.path()), window);

    std::size_t next = 0;
    ASSERT_TRUE(expectCalls(calls, next, initCalls(), "init"));
    ASSERT_TRUE(expectCalls(calls, next, reshapeCalls(initial.width, initial.height), "first reshape"));
    int frames = 0;
    bool resized = false;
    while (next < calls.size()) {
        if (!resized && calls[next].name == "glMatrixMode") {
            ASSERT_TRUE(expectCalls(calls, next, reshapeCalls(kResizedWidth, kResizedHeight),
                                    "reshape after resizing"));
            resized = true;
        }
        ASSERT_TRUE(expectCalls(calls, next, frameCalls(frames), "frame " + std::to_string(frames)));
        ++frames;
    }
    EXPECT_TRUE(resized) << "no reshape for " << kResizedWidth << "x" << kResizedHeight;
    EXPECT_GE(frames, kFramesToTrace);
    RecordProperty("frames", frames);
    std::cout << "traced " << frames << " frames\n";
}

} // namespace
