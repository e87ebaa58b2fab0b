/*
 * Casts between the portable integer handle and HWND without changing the value, so 0 becomes
 * nullptr and back.
 */
#pragma once

#include <windows.h>

#include "platform/window_handle.h"

namespace klikzo::platform {

inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

}  // namespace klikzo::platform
