/*
 * Queues messages under one lock and asks for a wake-up only when the window has none outstanding.
 * Collect clears that mark and takes the messages in the same locked step, so none is left without
 * a wake-up.
 */
#include "platform/message_mailbox.h"

#include <algorithm>

namespace klikzo::platform {

std::vector<PostedMessage> TakeMessagesFor(std::vector<PostedMessage>& messages, WindowHandle window) {
    // Messages for A1, B1, A2 taken for A leave B1 and return A1, A2.
    const auto theirs = std::stable_partition(messages.begin(), messages.end(),
                                              [window](const PostedMessage& m) { return m.window != window; });
    std::vector<PostedMessage> taken(theirs, messages.end());
    messages.erase(theirs, messages.end());
    return taken;
}

bool MessageMailbox::Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (window == 0) return false;
    std::lock_guard<std::mutex> lock(lock_);
    if (woken_.count(window) == 0) {
        // Woken before queuing: a refused wake-up leaves nothing stored, so the payload stays the
        // caller's.
        if (!wake_(window)) return false;
        woken_.insert(window);
    }
    messages_.push_back(PostedMessage{window, message, wParam, lParam});
    return true;
}

std::vector<PostedMessage> MessageMailbox::Collect(WindowHandle window) {
    std::lock_guard<std::mutex> lock(lock_);
    // Whatever is posted from now on needs a wake-up of its own.
    woken_.erase(window);
    return TakeMessagesFor(messages_, window);
}

}  // namespace klikzo::platform
