#pragma once

#include <cstdint>

#include "platform/win32_constants.h"

namespace klikzo {

// Posted by the hooks to the main window. The macro messages carry a
// SharedEventList allocated with new in lParam; the receiver deletes it.
constexpr std::uint32_t UM_HOTKEY_START = win::kWmApp + 3;
constexpr std::uint32_t UM_HOTKEY_STOP = win::kWmApp + 4;
constexpr std::uint32_t UM_KEY_MACRO = win::kWmApp + 5;    // wParam: virtual-key code
constexpr std::uint32_t UM_MOUSE_MACRO = win::kWmApp + 6;  // wParam: MouseButton

}  // namespace klikzo
