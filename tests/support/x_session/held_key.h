// A key pressed and held on the test's X server, with the server's auto-repeat off, so that the
// program under test sees one press and no release until the key is let go.
#pragma once

#include <X11/Xlib.h>

#include <string>

class HeldKey {
public:
    // Turns auto-repeat off and presses the key, by its xdotool name, without releasing it.
    explicit HeldKey(const std::string &name);
    // Releases the key if it is still held, and gives the server back its auto-repeat.
    ~HeldKey();
    HeldKey(const HeldKey &) = delete;
    HeldKey &operator=(const HeldKey &) = delete;

    // Whether the key went down with auto-repeat off: held, it sends nothing more until released.
    bool held() const { return held_; }
    // Whether the server has the key down now.
    bool isDown() const;
    // Lets the key go; true when it was held and is up now.
    bool release();

private:
    std::string name_;
    KeyCode code_ = 0;
    int autoRepeat_ = AutoRepeatModeOn;
    bool restore_ = false;
    bool held_ = false;
};
