/*
 * Finds windows by class, caption, process and the controls they hold. Each search takes a fresh
 * snapshot of handles through Collect, walks it in the order Windows lists them and returns the
 * first match, or null. The dialog searches share FirstTopLevel, which checks class and process
 * before the caller's own test; FindPartOfWindow goes around it and so ignores both. Nothing is
 * kept between calls, and a returned handle may have gone stale by the time it is used.
 */
#include "tools/driver/window_search.h"

#include <functional>

namespace driver {

namespace {

using WindowTest = std::function<bool(HWND)>;

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // FALSE would end the enumeration after this window.
    return TRUE;
}

std::vector<HWND> TopLevels() {
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Both sides are cut to 16 bits because an id of 0xFFFF may come back sign-extended as -1, which
// would not equal kBoxTextId as an int.
bool HasId(HWND window, int id) { return static_cast<WORD>(GetDlgCtrlID(window)) == static_cast<WORD>(id); }

bool HoldsTabs(HWND window) { return FindDescendant(window, kTabsId) != nullptr; }

HWND FirstTopLevel(const DriverOptions& options, const WindowTest& test) {
    for (HWND window : TopLevels()) {
        if (!IsDialogClass(window)) continue;
        // A pid of 0 in the options matches windows of any process.
        if (options.pid != 0 && ProcessOf(window) != options.pid) continue;
        if (test(window)) return window;
    }
    return nullptr;
}

}  // namespace

std::wstring ClassOf(HWND window) {
    // Zeroed, so a failed GetClassNameW gives an empty string.
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring CaptionOf(HWND window) {
    // For a window of another process this reads the stored caption without asking the window,
    // so it cannot hang on a busy program.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // Cuts off the terminator's slot: a caption of 5 characters gets a buffer of 6, and the copied
    // count of 5 becomes the size.
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

bool IsDialogClass(HWND window) { return ClassOf(window) == L"#32770"; }

DWORD ProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::vector<HWND> Descendants(HWND root) {
    std::vector<HWND> windows;
    EnumChildWindows(root, Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND FindDescendant(HWND root, int id) {
    HWND hidden = nullptr;
    for (HWND window : Descendants(root)) {
        if (!HasId(window, id)) continue;
        if (IsWindowVisible(window)) return window;
        // Kept only as a fallback; the loop goes on because a visible match may still follow.
        if (!hidden) hidden = window;
    }
    return hidden;
}

HWND FindMainWindow(const DriverOptions& options, bool shownOnly) {
    return FirstTopLevel(options, [&](HWND window) {
        // HoldsTabs comes last since it lists all descendants; the cheaper tests rule out most
        // windows first.
        return (!shownOnly || IsWindowVisible(window)) && CaptionOf(window) == options.caption &&
               HoldsTabs(window);
    });
}

HWND FindMessageBox(const DriverOptions& options) {
    return FirstTopLevel(options, [&](HWND window) {
        return IsWindowVisible(window) && CaptionOf(window) == options.caption &&
               FindDescendant(window, kBoxTextId) != nullptr && !HoldsTabs(window);
    });
}

HWND FindDialog(const DriverOptions& options, const std::wstring& caption) {
    return FirstTopLevel(options, [&](HWND window) {
        return IsWindowVisible(window) && CaptionOf(window) == caption && !HoldsTabs(window);
    });
}

HWND FindNameDialog(const DriverOptions& options) {
    return FirstTopLevel(options, [&](HWND window) {
        return IsWindowVisible(window) && FindDescendant(window, kNameFieldId) != nullptr &&
               !HoldsTabs(window);
    });
}

HWND FindPartOfWindow(const std::wstring& caption, const std::wstring& className) {
    for (HWND window : TopLevels()) {
        if (!IsWindowVisible(window) || CaptionOf(window) != caption) continue;
        for (HWND part : Descendants(window)) {
            if (ClassOf(part) == className) return part;
        }
    }
    return nullptr;
}

}  // namespace driver
