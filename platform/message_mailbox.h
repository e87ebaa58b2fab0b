#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "platform/message_poster.h"

namespace klikzo::platform {

// Moves the messages for `window` out of `messages`, keeping the order of both.
std::vector<PostedMessage> TakeMessagesFor(std::vector<PostedMessage>& messages, WindowHandle window);

// Keeps posted messages in the process and wakes their window once for all
// that arrive before it collects them: its message queue carries only the
// wake-up, which tells nothing by itself.
class MessageMailbox : public MessagePoster {
public:
    // Puts a wake-up in the window's queue; false when the window cannot get it.
    using Wake = std::function<bool(WindowHandle)>;

    explicit MessageMailbox(Wake wake) : wake_(std::move(wake)) {}

    bool Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    std::vector<PostedMessage> Collect(WindowHandle window) override;

private:
    const Wake wake_;
    std::mutex lock_;
    std::vector<PostedMessage> messages_;
    std::set<WindowHandle> woken_;  // a wake-up is on its way to each of these
};

}  // namespace klikzo::platform
