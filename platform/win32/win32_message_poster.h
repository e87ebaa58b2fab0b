#pragma once

#include "platform/message_mailbox.h"

namespace klikzo::platform {

// The mailbox whose wake-up is UM_WAKE in the window's queue.
class Win32MessagePoster : public MessageMailbox {
public:
    Win32MessagePoster();
};

}  // namespace klikzo::platform
