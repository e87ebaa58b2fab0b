#pragma once

#include <cstdint>

#include "platform/win32_constants.h"

namespace klikzo {

// What the program's other threads tell its main window. These travel in the
// process (MessagePoster); the window's queue carries only UM_WAKE, which makes
// the window collect them. A payload travels as an owned object through
// PostPayload and TakePayload (platform/owned_payload.h).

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
// From the main window to itself as it is built, through its own queue; handled
// once, when it shows. No payload.
constexpr std::uint32_t UM_WINDOW_SHOWN = win::kWmApp + 7;
// From the hooks while a point is being picked: the click that picked it (lParam:
// the screen point, PackScreenPoint), or its cancel (Esc, the stop hotkey). No payload.
constexpr std::uint32_t UM_POINT_PICKED = win::kWmApp + 8;
constexpr std::uint32_t UM_PICK_CANCELLED = win::kWmApp + 9;
// In the window's queue: messages wait in the process. No payload; one from
// anywhere else finds nothing more to collect.
constexpr std::uint32_t UM_WAKE = win::kWmApp + 10;
// A profile's hotkey was pressed; wParam: its key.
constexpr std::uint32_t UM_HOTKEY_PROFILE = win::kWmApp + 11;
// The tray icon's clicks, straight from the shell (another process) into the window's queue:
// lParam the mouse message. It only shows the window or the icon's menu, so one from anywhere
// else does no more than a click would.
constexpr std::uint32_t UM_TRAY = win::kWmApp + 12;

// From the hooks: the user's mouse moved too far from a run's pointer, which the hooks have
// stopped already. No payload.
constexpr std::uint32_t UM_POINTER_MOVED = win::kWmApp + 12;

// A screen point in a message's lParam: x in the low 16 bits, y in the next, each signed.
inline std::intptr_t PackScreenPoint(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                                      static_cast<std::uint16_t>(x));
}
inline int ScreenPointX(std::intptr_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
inline int ScreenPointY(std::intptr_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

}  // namespace klikzo
