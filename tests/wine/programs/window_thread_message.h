// What pixel_format_reader.exe and pixel_format_hook.dll agree on: the message that asks the
// window's thread for its pixel format, WPARAM the window to send the answer to, and the hook's name.
#pragma once

inline constexpr wchar_t kReadPixelFormatMessage[] = L"Quobix.ReadPixelFormat";
inline constexpr char kHookProcedureName[] = "readPixelFormat";
