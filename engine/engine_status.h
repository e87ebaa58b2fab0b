#pragma once

#include <cstdint>

#include "platform/win32_constants.h"

namespace klikzo {

// wParam of UM_STATUS; the main window colours its status line by it.
enum class EngineStatus : std::uintptr_t { Running = 1, Stopped = 2, Completed = 3 };

// lParam: a std::string allocated with new; whoever receives the message deletes it.
constexpr std::uint32_t UM_STATUS = win::kWmApp + 1;
// Posted once at the very end of every engine thread; no payload.
constexpr std::uint32_t UM_JOB_DONE = win::kWmApp + 2;

}  // namespace klikzo
