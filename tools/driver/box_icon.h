#pragma once

#include <windows.h>

#include <string>

namespace driver {

// Which standard icon a message box shows: "error", "warning", "information", "question",
// "none", or "unknown" when its pixels match none of them within `waitMs`.
std::wstring BoxIcon(HWND box, DWORD waitMs);

}  // namespace driver
