#pragma once

#include <cstdint>

#include "platform/win32_constants.h"

namespace klikzo {

// Every message the program posts to its main window. A payload travels as an
// owned object through PostPayload and TakePayload (platform/owned_payload.h).

// From the engine thread. wParam: EngineStatus; lParam: the text, a std::string.
constexpr std::uint32_t UM_STATUS = win::kWmApp + 1;
// From the engine thread, once at the very end of every run; no payload.
constexpr std::uint32_t UM_JOB_DONE = win::kWmApp + 2;
// From the hooks; no payload.
constexpr std::uint32_t UM_HOTKEY_START = win::kWmApp + 3;
constexpr std::uint32_t UM_HOTKEY_STOP = win::kWmApp + 4;
// From the hooks. wParam: the virtual-key code or the MouseButton; lParam: the
// bound recording, a SharedEventList.
constexpr std::uint32_t UM_KEY_MACRO = win::kWmApp + 5;
constexpr std::uint32_t UM_MOUSE_MACRO = win::kWmApp + 6;
// From the main window to itself as it is built; handled once it shows. No payload.
constexpr std::uint32_t UM_WINDOW_SHOWN = win::kWmApp + 7;

}  // namespace klikzo
