#pragma once

#include <windows.h>

#include <string>

namespace startup {

// A shown (WS_VISIBLE) top-level window of the process with exactly this caption, or null.
HWND FindShownWindow(DWORD processId, const std::wstring& title);

}  // namespace startup
