#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/message_poster.h"

namespace klikzo::platform {

// Collects what is posted to windows, from any thread. `accept` false makes
// every post fail, as with a window that is gone.
class FakeMessagePoster : public MessagePoster {
public:
    bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    std::vector<PostedMessage> Collect(WindowHandle window) override;

    std::vector<PostedMessage> Messages();
    // The messages so far, taken: as the window's queue hands them out.
    std::vector<PostedMessage> Take();
    // Waits until `count` messages of this number have arrived; false on timeout.
    bool WaitFor(std::uint32_t message, size_t count, int timeoutMs);

    bool accept = true;

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<PostedMessage> messages_;
};

}  // namespace klikzo::platform
