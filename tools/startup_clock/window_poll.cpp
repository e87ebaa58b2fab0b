#include "tools/startup_clock/window_poll.h"

#include <vector>

namespace startup {

namespace {

struct Search {
    DWORD processId;
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK Consider(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
    // Another process's caption is read without a message to it: a busy program cannot hold this up.
    std::vector<wchar_t> text(search.title->size() + 2);
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    if (std::wstring(text.data(), static_cast<size_t>(length)) != *search.title) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

HWND FindShownWindow(DWORD processId, const std::wstring& title) {
    Search search{processId, &title, nullptr};
    EnumWindows(Consider, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace startup
