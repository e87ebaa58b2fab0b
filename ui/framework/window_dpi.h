#pragma once

#include <windows.h>

namespace klikzo::ui {

// The dots per inch of the monitor a window is on (per-monitor aware), or of
// the system where Windows cannot tell per window (before Windows 10).
int WindowDpi(HWND window);

}  // namespace klikzo::ui
