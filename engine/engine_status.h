#pragma once

#include <cstdint>

#include "platform/app_messages.h"

namespace klikzo {

// wParam of UM_STATUS; the main window colours its status line by it.
// OutOfMemory: a run that ended for want of memory, shown as a stop.
enum class EngineStatus : std::uintptr_t { Running = 1, Stopped = 2, Completed = 3, OutOfMemory = 4 };

}  // namespace klikzo
