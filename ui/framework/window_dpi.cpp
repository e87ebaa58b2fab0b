#include "ui/framework/window_dpi.h"

#include "ui/framework/gdi_handles.h"

namespace klikzo::ui {

int WindowDpi(HWND window) {
    // Looked up, not linked: the program runs on systems that lack it.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
    }
    return GetDeviceCaps(WindowDc(window).Get(), LOGPIXELSY);
}

}  // namespace klikzo::ui
