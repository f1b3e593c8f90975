// A key held on the test's X server with auto-repeat off: Xlib sets the mode and reads the keymap,
// xdotool presses and releases the key as for every other gesture.
#include "held_key.h"

#include "x_session.h"

namespace {

void setAutoRepeat(Display *display, int mode)
{
    XKeyboardControl control;
    control.auto_repeat_mode = mode;
    XChangeKeyboardControl(display, KBAutoRepeatMode, &control);
    XSync(display, False);
}

int autoRepeat(Display *display)
{
    XKeyboardState state;
    XGetKeyboardControl(display, &state);
    return state.global_auto_repeat;
}

} // namespace

HeldKey::HeldKey(const std::string &name) : name_(name)
{
    Display *display = xConnection();
    if (display == nullptr)
        return;
    code_ = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
    autoRepeat_ = autoRepeat(display);
    restore_ = true;
    setAutoRepeat(display, AutoRepeatModeOff);
    held_ = code_ != 0 && autoRepeat(display) == AutoRepeatModeOff && xdotool({"keydown", name}) && isDown();
}

HeldKey::~HeldKey()
{
    release();
    if (restore_)
        setAutoRepeat(xConnection(), autoRepeat_);
}

bool HeldKey::isDown() const
{
    char keys[32];
    XQueryKeymap(xConnection(), keys);
    return code_ != 0 && (keys[code_ / 8] >> (code_ % 8) & 1) != 0;
}

bool HeldKey::release()
{
    if (!held_)
        return false;
    held_ = false;
    return xdotool({"keyup", name_}) && !isDown();
}
