#pragma once

#include "platform/message_poster.h"

namespace klikzo::platform {

class Win32MessagePoster : public MessagePoster {
public:
    bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
};

}  // namespace klikzo::platform
