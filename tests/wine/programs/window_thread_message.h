// What window_reader.cpp and its hook libraries agree on: the message that asks the window's
// thread for its report, WPARAM the window to send the answer to, and the hook's name.
#pragma once

inline constexpr wchar_t kReadWindowMessage[] = L"Quobix.ReadWindow";
inline constexpr char kHookProcedureName[] = "readWindow";
