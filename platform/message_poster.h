#pragma once

#include <cstdint>

#include "platform/window_handle.h"

namespace klikzo::platform {

// Posting a message to a window's queue (never sending). False when the
// message could not be posted: the window is gone or its queue is full.
class MessagePoster {
public:
    virtual ~MessagePoster() = default;
    virtual bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

}  // namespace klikzo::platform
