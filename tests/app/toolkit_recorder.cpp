// The recording stand-in: the GLUT calls main makes, the two the scene makes, and init. The test
// build links no toolkit, so a call to any other GLUT function does not link.
#include "toolkit_recorder.h"

#include <GL/glut.h>

#include <cstdio>
#include <utility>

#include "camera.h"
#include "commands.h"
#include "scene.h"

namespace {

// What the stand-in hands back for the one window and the one menu.
constexpr int kWindowId = 1;
constexpr int kMenuId = 1;

std::vector<ToolkitCall> calls;

void record(const char *function, std::vector<std::string> arguments = {})
{
    calls.push_back({function, std::move(arguments)});
}

std::string pointerText(const void *pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

// Names the function when it is one of the program's own, so that a record reads like the call.
template <typename Callback>
std::string nameAmong(Callback callback, std::initializer_list<std::pair<Callback, const char *>> known)
{
    if (callback == nullptr)
        return "no function";
    for (const auto &[function, name] : known)
        if (callback == function)
            return name;
    return "another function";
}

std::string number(int value) { return std::to_string(value); }

} // namespace

bool operator==(const ToolkitCall &a, const ToolkitCall &b)
{
    return a.function == b.function && a.arguments == b.arguments;
}

std::ostream &operator<<(std::ostream &out, const ToolkitCall &call)
{
    out << call.function << '(';
    const char *separator = "";
    for (const std::string &argument : call.arguments) {
        out << separator << argument;
        separator = ", ";
    }
    return out << ')';
}

const std::vector<ToolkitCall> &toolkitCalls() { return calls; }
void clearToolkitCalls() { calls.clear(); }

std::string quoted(const char *text) { return text == nullptr ? "null" : '"' + std::string(text) + '"'; }

std::string argumentVectorText(char **argv)
{
    std::string text = pointerText(argv) + " {";
    for (char **argument = argv; argument != nullptr && *argument != nullptr; ++argument)
        text += (argument == argv ? "" : ", ") + quoted(*argument);
    return text + "}";
}

std::string displayModeText(unsigned int mode)
{
    // Every mode bit of the GLUT header; RGBA and single buffering are the absence of bits.
    // A table laid out by hand.
    // clang-format off
    static const std::pair<unsigned int, const char *> bits[] = {
        {GLUT_INDEX, "GLUT_INDEX"},     {GLUT_DOUBLE, "GLUT_DOUBLE"},           {GLUT_ACCUM, "GLUT_ACCUM"},
        {GLUT_ALPHA, "GLUT_ALPHA"},     {GLUT_DEPTH, "GLUT_DEPTH"},             {GLUT_STENCIL, "GLUT_STENCIL"},
        {GLUT_STEREO, "GLUT_STEREO"},   {GLUT_MULTISAMPLE, "GLUT_MULTISAMPLE"}, {GLUT_LUMINANCE, "GLUT_LUMINANCE"}};
    // clang-format on
    std::string names;
    unsigned int rest = mode;
    for (const auto &[bit, name] : bits)
        if (mode & bit) {
            names += (names.empty() ? "" : "|") + std::string(name);
            rest &= ~bit;
        }
    if (rest != 0)
        names += (names.empty() ? "" : "|") + std::to_string(rest);
    return std::to_string(mode) + " = " + (names.empty() ? "GLUT_RGBA|GLUT_SINGLE" : names);
}

std::string callbackName(void (*callback)())
{
    return nameAmong<void (*)()>(callback, {{display, "display"}, {idle, "idle"}, {initStandIn, "init"}});
}
std::string callbackName(void (*callback)(int))
{
    return nameAmong<void (*)(int)>(callback, {{menu, "menu"}});
}
std::string callbackName(void (*callback)(int, int))
{
    return nameAmong<void (*)(int, int)>(callback, {{reshape, "reshape"}});
}
std::string callbackName(void (*callback)(int, int, int))
{
    return nameAmong<void (*)(int, int, int)>(callback, {{special, "special"}});
}

void initStandIn() { record("init"); }

extern "C" {

// The calls main makes.
void glutInit(int *pargc, char **argv) { record("glutInit", {number(*pargc), argumentVectorText(argv)}); }
void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode", {displayModeText(mode)}); }
int glutCreateWindow(const char *title)
{
    record("glutCreateWindow", {quoted(title)});
    return kWindowId;
}
void glutDisplayFunc(void (*callback)()) { record("glutDisplayFunc", {callbackName(callback)}); }
void glutReshapeFunc(void (*callback)(int, int)) { record("glutReshapeFunc", {callbackName(callback)}); }
void glutSpecialFunc(void (*callback)(int, int, int)) { record("glutSpecialFunc", {callbackName(callback)}); }
void glutIdleFunc(void (*callback)()) { record("glutIdleFunc", {callbackName(callback)}); }
int glutCreateMenu(void (*callback)(int))
{
    record("glutCreateMenu", {callbackName(callback)});
    return kMenuId;
}
void glutAddMenuEntry(const char *label, int value)
{
    record("glutAddMenuEntry", {quoted(label), number(value)});
}
void glutAttachMenu(int button) { record("glutAttachMenu", {number(button)}); }
// The real loop never returns; returning lets the test see what main does after it.
void glutMainLoop() { record("glutMainLoop"); }

// The scene's calls, which it needs to link; main must not make them, and a record of either
// shows among main's calls. Every other GLUT function is left undefined, so that main calling one
// does not link.
void glutPostRedisplay() { record("glutPostRedisplay"); }
void glutSwapBuffers() { record("glutSwapBuffers"); }

} // extern "C"
