// A program on the Wine session's desktop for as long as the session lasts, with no window of its
// own: wine_session.sh starts it, and it prints "ready" once the desktop is up and it is on it.
#include <windows.h>

#include <cstdio>

int main()
{
    // Loading user32 put this thread on the desktop; its window, which explorer.exe makes for the
    // first program that asks, tells that the desktop is up.
    if (GetDesktopWindow() == NULL)
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
