// The part that every hook library of window_reader.cpp shares: in the hooked window's thread it
// answers the reader's message with a report on the window, sent back as text with WM_COPYDATA.
#pragma once

#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "window_thread_message.h"

// The whole of a library's exported hook procedure (a WH_GETMESSAGE hook named kHookProcedureName),
// called with its arguments: describe(window) makes the report for the reader's message; every
// message is passed on.
inline LRESULT answerReader(int code, WPARAM wParam, LPARAM lParam, std::string (*describe)(HWND))
{
    constexpr UINT kSendMilliseconds = 10000;
    const auto *message = reinterpret_cast<const MSG *>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == RegisterWindowMessageW(kReadWindowMessage)) {
        const std::string text = describe(message->hwnd);
        COPYDATASTRUCT data = {};
        data.cbData = static_cast<DWORD>(text.size());
        data.lpData = const_cast<char *>(text.data());
        SendMessageTimeoutW(reinterpret_cast<HWND>(message->wParam), WM_COPYDATA,
                            reinterpret_cast<WPARAM>(message->hwnd), reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG, kSendMilliseconds, NULL);
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}


// A report's text: a field a line, "name value".
inline std::string reportLines(std::initializer_list<std::pair<const char *, long long>> fields)
{
    std::string text;
    for (const auto &[name, value] : fields) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %lld\n", name, value);
        text += line;
    }
    return text;
}
