/*
 * Looks up windows and controls by polling until they appear or the command's time is up. The
 * deadline is set once, in the constructor, and shared by all lookups of the object, so time spent
 * on the main window is missing for the control searched next. Public lookups go through Await,
 * except UsableButton, which looks just once in a dialog already found. FindRoot and Usable are
 * single looks made inside the polling.
 */
#include "tools/driver/targets.h"

#include "tools/driver/failure.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

constexpr DWORD kPollMs = 50;

std::wstring Named(int id) { return std::to_wstring(id); }

// A user cannot operate a control whose window is disabled, as the owner of a modal box is.
bool EnabledWithAncestors(HWND window) {
    // The climb ends at the first window without WS_CHILD. For such a window GetParent would give
    // the owner, which is disabled while its modal dialog is open, and the dialog's own controls
    // would wrongly count as disabled.
    for (HWND w = window; w; w = (GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr) {
        if (!IsWindowEnabled(w)) return false;
    }
    return true;
}

}  // namespace

Targets::Targets(const DriverOptions& options)
    : options_(options), deadline_(GetTickCount64() + static_cast<ULONGLONG>(options.waitSeconds * 1000)) {}

HWND Targets::Await(const std::function<HWND()>& find, const std::wstring& missing) {
    for (;;) {
        // The search comes before the look at the clock, so even a wait of 0 seconds gets one try.
        if (HWND found = find()) return found;
        if (GetTickCount64() >= deadline_) throw Failure{kNotFound, missing};
        Sleep(kPollMs);
    }
}

HWND Targets::Main() {
    return Await([this] { return FindMainWindow(options_, false); },
                 L"no main window titled \"" + options_.caption + L"\"");
}

HWND Targets::Root() {
    if (options_.window.empty()) return Main();
    return Dialog(options_.window);
}

HWND Targets::Control(int id) {
    Root();  // so that a missing window is named as such
    return Await(
        [this, id]() -> HWND {
            // The window is looked up anew on each try, as it may be closed and opened again while
            // this waits.
            HWND root = FindRoot();
            return root ? FindDescendant(root, id) : nullptr;
        },
        L"no control " + Named(id));
}

HWND Targets::FindRoot() const {
    return options_.window.empty() ? FindMainWindow(options_, false) : FindDialog(options_, options_.window);
}

bool Targets::Usable(HWND window) const {
    return options_.force || (IsWindowVisible(window) && EnabledWithAncestors(window));
}

HWND Targets::UsableControl(int id) {
    // This first wait reports a control that does not exist; the second one below is for a control
    // that exists but cannot be used yet. Both run against the same deadline.
    HWND control = Control(id);
    try {
        return Await(
            [this, id]() -> HWND {
                HWND root = FindRoot();
                HWND found = root ? FindDescendant(root, id) : nullptr;
                return found && Usable(found) ? found : nullptr;
            },
            L"");
    } catch (const Failure&) {
        const bool shown = IsWindowVisible(control);
        throw Failure{kRefused, L"control " + Named(id) +
                                    (shown ? L" or its window is disabled" : L" is not shown") +
                                    L" (--force acts on it anyway)"};
    }
}

HWND Targets::OpenBox() {
    return Await([this] { return FindMessageBox(options_); },
                 L"no message box titled \"" + options_.caption + L"\"");
}

HWND Targets::Dialog(const std::wstring& caption) {
    return Await([this, &caption] { return FindDialog(options_, caption); },
                 L"no dialog titled \"" + caption + L"\"");
}

HWND Targets::PressTarget() {
    if (!options_.window.empty()) return Dialog(options_.window);
    return Await(
        [this]() -> HWND {
            // Both kinds are tried on each round, the message box first, so it wins when both are
            // open.
            if (HWND box = FindMessageBox(options_)) return box;
            return FindNameDialog(options_);
        },
        L"no message box and no name dialog");
}

HWND Targets::UsableButton(HWND dialog, int id) {
    // No waiting here: the dialog is already there, and its button must be present and usable now.
    HWND button = FindDescendant(dialog, id);
    if (!button) throw Failure{kNotFound, L"the dialog has no button " + Named(id)};
    if (!Usable(button)) throw Failure{kRefused, L"button " + Named(id) + L" is disabled or hidden"};
    return button;
}

}  // namespace driver
