/*
 * Gives pages their white look by answering the colour and erase messages; the remaining messages
 * are reported as not handled. It keeps no state, and colours depend only on the control id.
 */
#include "ui/pages/page_base.h"

#include "ui/forms/control_ids.h"

namespace klikzo::ui {

namespace {

COLORREF TextColourOf(int id) {
    switch (id) {
        case IDC_MOUSE_HINT:
        case IDC_KEY_HINT:
        case IDC_REC_HINT:
        case IDC_MACRO_HINT:
            return RGB(64, 64, 64);
        case IDC_KEY_PROMPT:
            return RGB(96, 96, 96);
        // Ids without a case of their own get black.
        default:
            return RGB(0, 0, 0);
    }
}

}  // namespace

bool CPageBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // Read-only and disabled edits also ask through WM_CTLCOLORSTATIC; they keep the default.
            HWND control = reinterpret_cast<HWND>(lParam);
            wchar_t className[16] = {};
            GetClassNameW(control, className, 16);
            if (lstrcmpiW(className, L"Static") != 0 && lstrcmpiW(className, L"Button") != 0) return false;
            HDC dc = reinterpret_cast<HDC>(wParam);
            // Without this the text would be drawn on a box in the device context's own background
            // colour.
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, TextColourOf(GetDlgCtrlID(control)));
            // Stock brushes are shared by the system, so nobody has to delete this one.
            result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
            return true;
        }
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(Hwnd(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            // Marks the erasing as done, which keeps the default background from covering the
            // white.
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace klikzo::ui
