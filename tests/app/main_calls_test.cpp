// main's toolkit calls, recorded by a stand-in toolkit: exactly these, in this order, with these
// values, and the command line handed to glutInit untouched.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_model.h"
#include "toolkit_recorder.h"

// app/main.cpp's main, under the name the test build gives it.
int quobixMain(int argc, char **argv);

namespace {

// Double buffering and a depth buffer in RGBA, and nothing more.
constexpr unsigned int kDisplayMode = GLUT_DOUBLE | GLUT_DEPTH;
static_assert(kDisplayMode == 18, "the mode the window asks for");

// A command line as the runtime hands it over: writable strings and a null-terminated vector.
struct CommandLine {
    explicit CommandLine(std::vector<std::string> arguments) : strings(std::move(arguments))
    {
        for (std::string &argument : strings)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(strings.size()); }
    char **argv() { return pointers.data(); }

    std::vector<std::string> strings;
    std::vector<char *> pointers;
};

std::vector<ToolkitCall> expectedCalls(int argc, char **argv)
{
    return {
        {"glutInit", {std::to_string(argc), argumentVectorText(argv)}},
        {"glutInitDisplayMode", {displayModeText(kDisplayMode)}},
        {"glutCreateWindow", {quoted("Quobix")}},
        {"init", {}},
        {"glutDisplayFunc", {"display"}},
        {"glutReshapeFunc", {"reshape"}},
        {"glutSpecialFunc", {"special"}},
        {"glutIdleFunc", {"idle"}},
        {"glutCreateMenu", {"menu"}},
        {"glutAddMenuEntry", {quoted(menu_model::kQuitLabel), std::to_string(menu_model::kQuitValue)}},
        {"glutAttachMenu", {std::to_string(GLUT_LEFT_BUTTON)}},
        {"glutMainLoop", {}},
    };
}

TEST(Main, MakesExactlyTheToolkitCallsInOrderAndHandsOnTheCommandLine)
{
    // Command lines of one to several arguments, among them toolkit options, which only glutInit
    // may act on.
    const std::vector<std::vector<std::string>> commandLines = {
        {"quobix"},
        {"/usr/games/quobix", "one argument with spaces"},
        {"quobix", "-display", ":7", "-geometry", "10x10+0+0", "-iconic"},
    };
    for (const std::vector<std::string> &arguments : commandLines) {
        CommandLine line(arguments);
        const std::vector<ToolkitCall> expected = expectedCalls(line.argc(), line.argv());
        clearToolkitCalls();
        EXPECT_EQ(quobixMain(line.argc(), line.argv()), 0) << "returned once the loop returned";
        EXPECT_EQ(toolkitCalls(), expected) << "for a command line of " << line.argc() << " arguments";
    }
}

} // namespace
