#include "platform/win32/win32_message_poster.h"

#include <windows.h>

#include "platform/win32/window_handles.h"

namespace klikzo::platform {

bool Win32MessagePoster::Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    return PostMessageW(ToHwnd(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)) != FALSE;
}

}  // namespace klikzo::platform
