#pragma once

#include <cstdint>
#include <vector>

#include "platform/window_handle.h"

namespace klikzo::platform {

struct PostedMessage {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// Messages from the program's other threads to one of its windows (never sent,
// never waited for). They stay inside the process: the window collects them when
// it is woken, so that nothing another program posts to the window is ever taken
// for one of them.
class MessagePoster {
public:
    virtual ~MessagePoster() = default;
    // False when the message could not be handed over: the window is gone or its
    // queue is full. Then it is not delivered, and its payload is the caller's.
    virtual bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // What was posted to `window` and not collected yet, in the order posted.
    virtual std::vector<PostedMessage> Collect(WindowHandle window) = 0;
};

}  // namespace klikzo::platform
