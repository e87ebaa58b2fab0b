/*
 * Carries out the commands that read or operate a single control, and those that list the controls
 * or tell which has the focus. Each function turns its id argument into a window through Targets:
 * Control for reading, UsableControl for acting. It then asks or changes that window, prints what
 * it read, and returns kDone. A control of the wrong kind, or one that does not take a change,
 * ends the command with a Failure.
 */
#include <string>

#include "tools/driver/commands.h"
#include "tools/driver/failure.h"
#include "tools/driver/output.h"
#include "tools/driver/remote_control.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

std::wstring Flag(bool value) { return value ? L"1" : L"0"; }

// Check boxes, radio buttons and group boxes have this class too, so it does not prove a push
// button.
bool IsButton(HWND control) { return ClassOf(control) == L"Button"; }

void RequireButton(HWND control, int id) {
    if (!IsButton(control)) throw Failure{kRefused, L"control " + std::to_wstring(id) + L" is not a button"};
}

// Whether a user's click on the control reaches its parent as a WM_COMMAND.
bool TellsParentOfClicks(HWND control) {
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    // The button type is a number in the masked bits, not a flag of its own, so it has to be
    // compared whole.
    if (IsButton(control)) return (style & BS_TYPEMASK) != BS_GROUPBOX;
    return ClassOf(control) == L"Static" && (style & SS_NOTIFY) != 0;
}

}  // namespace

int Click(Targets& targets, const Arguments& args) {
    const int id = IdArgument(args[0]);
    HWND control = targets.UsableControl(id);
    if (!targets.Options().force && !TellsParentOfClicks(control)) {
        throw Failure{kRefused, L"a click on control " + args[0] + L" tells its parent nothing"};
    }
    // Serves labels as well as buttons, since STN_CLICKED has the same value as BN_CLICKED.
    NotifyParent(control, BN_CLICKED);
    return kDone;
}

int ButtonClick(Targets& targets, const Arguments& args) {
    const int id = IdArgument(args[0]);
    HWND control = targets.UsableControl(id);
    RequireButton(control, id);
    // BM_CLICK makes the button itself act as if pressed, so an automatic check box also changes
    // its state. Click only notifies the parent.
    Tell(control, BM_CLICK);
    return kDone;
}

int Text(Targets& targets, const Arguments& args) {
    PrintLine(ReadText(targets.Control(IdArgument(args[0]))));
    return kDone;
}

int SetText(Targets& targets, const Arguments& args) {
    WriteText(targets.UsableControl(IdArgument(args[0])), args[1]);
    return kDone;
}

int Checked(Targets& targets, const Arguments& args) {
    const int id = IdArgument(args[0]);
    HWND control = targets.Control(id);
    RequireButton(control, id);
    PrintLine(std::to_wstring(Ask(control, BM_GETCHECK)));
    return kDone;
}

int SetCheck(Targets& targets, const Arguments& args) {
    const int id = IdArgument(args[0]);
    HWND control = targets.UsableControl(id);
    RequireButton(control, id);
    // The pattern letter 'c' has let only 0, 1 or 2 through, so stoi cannot throw here.
    const WPARAM state = static_cast<WPARAM>(std::stoi(args[1]));
    Ask(control, BM_SETCHECK, state);
    // Read back because BM_SETCHECK does not report whether the button took the state. A push
    // button, for example, still answers 0 after being set to 1. BM_SETCHECK sends the parent no
    // click.
    if (static_cast<WPARAM>(Ask(control, BM_GETCHECK)) != state) {
        throw Failure{kRefused, L"control " + args[0] + L" does not take the state " + args[1]};
    }
    return kDone;
}

int Visible(Targets& targets, const Arguments& args) {
    PrintLine(Flag(IsWindowVisible(targets.Control(IdArgument(args[0]))) != FALSE));
    return kDone;
}

int Enabled(Targets& targets, const Arguments& args) {
    PrintLine(Flag(IsWindowEnabled(targets.Control(IdArgument(args[0]))) != FALSE));
    return kDone;
}

int ItemRect(Targets& targets, const Arguments& args) {
    RECT rect{};
    GetWindowRect(targets.Control(IdArgument(args[0])), &rect);
    PrintLine(RectText(rect.left, rect.top, rect.right, rect.bottom));
    return kDone;
}

int Controls(Targets& targets, const Arguments&) {
    for (HWND control : Descendants(targets.Root())) {
        // Cut to 16 bits, so a control with the id -1 is listed as 65535.
        const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
        PrintLine(std::to_wstring(id) + L" " + ClassOf(control) + L" visible=" +
                  Flag(IsWindowVisible(control) != FALSE) + L" enabled=" +
                  Flag(IsWindowEnabled(control) != FALSE) + L" text=" + ReadText(control));
    }
    return kDone;
}

int Focus(Targets& targets, const Arguments&) {
    HWND root = targets.Root();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus would see only the driver's own thread, so the thread that owns the root window is
    // asked. The call fails unless cbSize is set first.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(root, nullptr), &info) || info.hwndFocus == nullptr) {
        throw Failure{kNotFound, L"no window of Klikzo's thread has the focus"};
    }
    // The edit inside a drop-down that can be typed into stands for the drop-down.
    HWND focus = info.hwndFocus;
    HWND parent = GetParent(focus);
    // Class names ignore case in Windows, hence the comparison without case.
    if (parent && lstrcmpiW(ClassOf(parent).c_str(), L"ComboBox") == 0) focus = parent;
    PrintLine(std::to_wstring(GetDlgCtrlID(focus)) + L" " + ClassOf(focus));
    return kDone;
}

int Dropped(Targets& targets, const Arguments& args) {
    PrintLine(Flag(Ask(targets.Control(IdArgument(args[0])), CB_GETDROPPEDSTATE) != 0));
    return kDone;
}

}  // namespace driver
