// The keys, by their xdotool names, that the program gives no meaning: every direction key but
// Up, the other special keys, the function keys and some character keys.
#pragma once

inline constexpr const char *kIgnoredKeys[] = {
    "Left", "Right", "Down", "Prior", "Next",   "Home",   "End", "Insert",    "F1",    "F2", "F3",
    "F4",   "F5",    "F6",   "F7",    "F8",     "F9",     "F10", "F11",       "F12",   "a",  "q",
    "Q",    "x",     "1",    "space", "Return", "Escape", "Tab", "BackSpace", "Delete"};
