// `clipped`: what a user would see cut off in one of Klikzo's own windows (the main window
// with its pages, the name dialog, the about box), at whatever scale the screen has.
#include <windows.h>

#include <algorithm>
#include <string>

#include "tools/driver/commands.h"
#include "tools/driver/failure.h"
#include "tools/driver/output.h"
#include "tools/driver/remote_control.h"
#include "tools/driver/window_search.h"
#include "ui/forms/control_ids.h"

namespace driver {

namespace {

using namespace klikzo::ui;

// The face and sizes of Klikzo's forms; the hint lines use the smaller one. A font handle of
// another process cannot be used here, so the same fonts are made again at the window's scale.
constexpr wchar_t kFace[] = L"微软雅黑";
constexpr int kFormPoints = 9;
constexpr int kSmallPoints = 8;

bool UsesSmallFont(int id) {
    switch (id) {
        case IDC_MODE_DESCRIPTION:
        case IDC_MOUSE_HINT:
        case IDC_KEY_HINT:
        case IDC_REC_HINT:
        case IDC_MACRO_HINT:
        case IDC_KEY_PROMPT:
            return true;
        default:
            return false;
    }
}

class Font {
public:
    Font(int points, UINT dpi)
        : font_(CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                            kFace)) {}
    ~Font() { DeleteObject(font_); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

std::wstring Size(long width, long height) { return std::to_wstring(width) + L"x" + std::to_wstring(height); }

RECT ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// How much width the control leaves its text, or -1 for a control whose text is not a label.
long TextRoom(HWND control, long clientWidth, UINT dpi) {
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const std::wstring cls = ClassOf(control);
    if (cls == L"Static") {
        const LONG_PTR type = style & SS_TYPEMASK;
        const bool text = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP;
        return text ? clientWidth : -1;
    }
    if (cls != L"Button") return -1;
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // The frame and the focus rectangle on either side.
            return clientWidth - 2 * MulDiv(3, static_cast<int>(dpi), 96);
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return clientWidth - GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) - MulDiv(4, static_cast<int>(dpi), 96);
        default:
            return -1;
    }
}

}  // namespace

int Clipped(Targets& targets, const Arguments&) {
    HWND root = targets.Root();
    const UINT dpi = GetDpiForWindow(root);
    const Font form(kFormPoints, dpi), small(kSmallPoints, dpi);
    HDC dc = GetDC(nullptr);
    const auto fault = [](HWND window, const std::wstring& what) {
        PrintLine(std::to_wstring(static_cast<WORD>(GetDlgCtrlID(window))) + L" " + ClassOf(window) + L" " + what);
    };

    RECT frame{};
    GetWindowRect(root, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(root, MONITOR_DEFAULTTONEAREST), &monitor) &&
        !Inside(frame, monitor.rcWork)) {
        PrintLine(L"window " + RectText(frame.left, frame.top, frame.right, frame.bottom) +
                  L" reaches out of the work area " +
                  RectText(monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom));
    }
    for (HWND window : Descendants(root)) {
        if (!IsWindowVisible(window)) continue;
        RECT rect{};
        GetWindowRect(window, &rect);
        const RECT room = ClientOnScreen(GetParent(window));
        if (!Inside(rect, room)) {
            fault(window, L"at " + RectText(rect.left, rect.top, rect.right, rect.bottom) +
                              L" reaches out of its parent's client area " +
                              RectText(room.left, room.top, room.right, room.bottom));
        }
        RECT client{};
        GetClientRect(window, &client);
        const long width = TextRoom(window, client.right, dpi);
        const std::wstring text = ReadText(window);
        if (width < 0 || text.empty()) continue;
        // As the control lays it out: wrapped where a label wraps, on one line where a button keeps it.
        const bool label = ClassOf(window) == L"Static" &&
                           (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
        const HGDIOBJ old = SelectObject(dc, UsesSmallFont(GetDlgCtrlID(window)) ? small.Get() : form.Get());
        RECT needed{0, 0, std::max(width, 1L), 0};
        DrawTextW(dc, text.c_str(), -1, &needed,
                  DT_CALCRECT | DT_NOPREFIX | (label ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, old);
        if (needed.right > width || needed.bottom > client.bottom) {
            fault(window, L"\"" + text + L"\" needs " + Size(needed.right, needed.bottom) + L", has " +
                              Size(width, client.bottom));
        }
    }
    ReleaseDC(nullptr, dc);
    return kDone;
}

}  // namespace driver
