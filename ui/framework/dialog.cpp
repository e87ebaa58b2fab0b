/*
 * Turns a dialog form into a live window and carries its messages to the virtual handlers of a
 * Dialog object. Creation passes the object's address as the init parameter; DialogProc stores it
 * in DWLP_USER at WM_INITDIALOG, and from then on DialogProc and FromHandle get the object back
 * from there. DoModal runs its own loop, in which Route offers each queued message to the dialogs
 * on the way up from its target before normal dispatch. What handlers throw is caught where the
 * system calls in and goes to one process-wide reporter.
 */
#include "ui/framework/dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <new>

#include "ui/framework/dialog_template_builder.h"

namespace klikzo::ui {

namespace {

std::function<void(const std::string&, bool)>& ErrorReporter() {
    static std::function<void(const std::string&, bool)> report;
    return report;
}

void Report(const char* what, bool outOfMemory = false) {
    // With no reporter set the failure is dropped: calling an empty std::function would itself
    // throw, out of a catch block.
    if (ErrorReporter()) ErrorReporter()(what, outOfMemory);
}

// The exception being handled, reported: called only from inside a catch.
void ReportCaught() {
    try {
        // Rethrowing lets this one function sort the exception by type for each catch (...) that
        // calls it. bad_alloc is tried before its base std::exception, or the out-of-memory flag
        // would never be set.
        throw;
    } catch (const std::bad_alloc& e) {
        Report(e.what(), true);
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        Report("unknown exception");
    }
}

}  // namespace

Dialog::~Dialog() {
    if (hwnd_ && IsWindow(hwnd_)) {
        // With the pointer cleared, DialogProc ignores the messages that DestroyWindow sends. The
        // derived part of the object is already gone here, so a derived OnDestroy does not run on
        // this path.
        SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
        DestroyWindow(hwnd_);
    }
}

void Dialog::SetErrorReporter(std::function<void(const std::string&, bool)> report) {
    ErrorReporter() = std::move(report);
}

HWND Dialog::Item(int id) const {
    for (const auto& [itemId, item] : items_) {
        if (itemId == id) return item;
    }
    HWND item = GetDlgItem(hwnd_, id);
    // A miss is not kept, so a control created later is still found. A control must not be
    // destroyed and made anew under the same id while the dialog lives, or the kept handle goes
    // stale.
    if (item) items_.emplace_back(id, item);
    return item;
}

Dialog* Dialog::FromHandle(HWND window) {
    if (!window) return nullptr;
    wchar_t name[8] = {};
    // Only dialogs of the standard dialog class carry our pointer in DWLP_USER.
    if (GetClassNameW(window, name, 8) != 6 || lstrcmpW(name, L"#32770") != 0) return nullptr;
    return reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

void CentreOver(HWND window, HWND owner) {
    RECT frame{}, over{};
    GetWindowRect(window, &frame);
    GetWindowRect(owner, &over);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    // An owner from 100 to 900 and a width of 300 give (100 + 900 - 300) / 2 = 350. The max keeps
    // the upper bound from falling below the lower, which std::clamp forbids; a window wider than
    // the work area then starts at its left edge.
    const LONG x = std::clamp((over.left + over.right - width) / 2, work.left, std::max(work.left, work.right - width));
    const LONG y = std::clamp((over.top + over.bottom - height) / 2, work.top, std::max(work.top, work.bottom - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR Dialog::DoModal(HWND owner) {
    const DialogTemplate tmpl(form_);
    // Reset before creation, because OnInitDialog runs inside the create call and may already call
    // EndDialog; the loop below then takes no message at all.
    ended_ = false;
    result_ = IDCANCEL;
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl.Get(), owner, DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    if (!window) return -1;
    if (owner && form_.style == DialogStyle::Popup) CentreOver(window, owner);
    // An owner that was already disabled, say by an outer modal dialog, must stay so afterwards.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(window, showCommand_);
    bool quit = false;
    MSG msg;
    while (!ended_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            break;
        }
        if (got < 0) break;
        if (!Route(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The owner comes back before this window goes, so the focus returns to it.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (IsWindow(window)) DestroyWindow(window);
    hwnd_ = nullptr;
    // This loop took WM_QUIT out of the queue; posting it again with its exit code lets the loop
    // outside end as well.
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
    return result_;
}

// WM_INITDIALOG is handled before this returns, so OnInitDialog has run by then. No loop starts
// here: the page relies on the one that already runs on its thread.
bool Dialog::Create(HWND parent) {
    const DialogTemplate tmpl(form_);
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl.Get(), parent, DialogProc,
                                      reinterpret_cast<LPARAM>(this)) != nullptr;
}

// Leaves the window alone: DoModal destroys it once its loop sees the flag, so a handler may still
// use the controls after this call. A second call before that replaces the result.
void Dialog::EndDialog(INT_PTR result) {
    result_ = result;
    ended_ = true;
    if (hwnd_) PostMessageW(hwnd_, WM_NULL, 0, 0);  // wake the loop
}

// Windows from the message's target up to this dialog each get a look, the
// innermost first; then the dialog's keyboard navigation.
bool Dialog::Route(MSG& msg) {
    for (HWND window = msg.hwnd; window; window = GetAncestor(window, GA_PARENT)) {
        if (Dialog* dialog = FromHandle(window)) {
            try {
                if (dialog->PreTranslateMessage(msg)) return true;
            } catch (...) {
                // A message whose handler threw counts as consumed: neither the dialogs further
                // out nor normal dispatch see it.
                ReportCaught();
                return true;
            }
        }
        if (window == hwnd_) break;
    }
    return hwnd_ && IsDialogMessageW(hwnd_, &msg);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->hwnd_ = window;
    } else {
        self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    // Some messages, WM_SETFONT for one, come before WM_INITDIALOG, while DWLP_USER is still 0.
    // FALSE leaves them to the default handling.
    if (!self) return FALSE;
    try {
        const INT_PTR result = self->Handle(message, wParam, lParam);
        // The last message a window gets. The handles are dropped only after Handle, so that
        // OnMessage can still use them for this message.
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, DWLP_USER, 0);
            self->hwnd_ = nullptr;
            self->items_.clear();
        }
        return result;
    } catch (...) {
        ReportCaught();
    }
    return FALSE;
}

void Dialog::WatchControl(int id) {
    // The pair of ControlProc and id names the subclass, so watching the same control twice does
    // not stack a second one.
    if (HWND control = Item(id)) SetWindowSubclass(control, ControlProc, static_cast<UINT_PTR>(id), reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Dialog::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR dialog) {
    if (message == WM_NCDESTROY) {
        // The subclass must come off before the control is gone; OnControlMessage is not asked
        // about this message.
        RemoveWindowSubclass(control, ControlProc, id);
        return DefSubclassProc(control, message, wParam, lParam);
    }
    try {
        LRESULT result = 0;
        if (reinterpret_cast<Dialog*>(dialog)->OnControlMessage(static_cast<int>(id), message, wParam, lParam, result))
            return result;
    } catch (...) {
        ReportCaught();
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

namespace {

// The messages whose result a dialog procedure returns itself.
bool ReturnsItsResult(UINT message) {
    switch (message) {
        case WM_CHARTOITEM:
        case WM_COMPAREITEM:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_INITDIALOG:
        case WM_QUERYDRAGICON:
        case WM_VKEYTOITEM:
            return true;
        default:
            return false;
    }
}

}  // namespace

INT_PTR Dialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // TRUE lets Windows give the focus to the first control; FALSE says that the handler
            // has settled the focus itself.
            return OnInitDialog() ? TRUE : FALSE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // BN_CLICKED is 0, the code that a menu choice carries too, and Esc and the close box
            // arrive as IDCANCEL with that code; so these also end in OnOK or OnCancel.
            if (id == IDOK && code == BN_CLICKED) {
                OnOK();
            } else if (id == IDCANCEL && code == BN_CLICKED) {
                OnCancel();
            } else {
                OnCommand(id, code);
            }
            return TRUE;
        }
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (!OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return FALSE;
            SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
            return TRUE;
        }
        case WM_DESTROY:
            // The child controls still exist at this point, so the handler can read them.
            OnDestroy();
            return FALSE;
        default: {
            INT_PTR result = 0;
            if (!OnMessage(message, wParam, lParam, result)) return FALSE;
            if (ReturnsItsResult(message)) return result;
            // For every other message the dialog procedure says only "handled";
            // the result travels in DWLP_MSGRESULT.
            SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
            return TRUE;
        }
    }
}

}  // namespace klikzo::ui
