/*
 * Gathers the messages for all windows in one list under a mutex and wakes waiting tests at each
 * arrival. Reading the list copies it, while taking or collecting removes messages, which a later
 * wait then no longer counts.
 */
#include "platform/fake/fake_message_poster.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/message_mailbox.h"

namespace klikzo::platform {

bool FakeMessagePoster::Post(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!accept) return false;
        messages_.push_back(PostedMessage{window, message, wParam, lParam});
    }
    // Called with the mutex released, so a woken thread can take it at once.
    arrived_.notify_all();
    return true;
}

std::vector<PostedMessage> FakeMessagePoster::Collect(WindowHandle window) {
    std::lock_guard<std::mutex> lock(mutex_);
    return TakeMessagesFor(messages_, window);
}

std::vector<PostedMessage> FakeMessagePoster::Messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

std::vector<PostedMessage> FakeMessagePoster::Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(messages_, {});
}

bool FakeMessagePoster::WaitFor(std::uint32_t message, size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is checked before sleeping, after each wake and at the timeout, so messages
    // that arrived earlier count and a count of 0 returns at once.
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<size_t>(std::count_if(messages_.begin(), messages_.end(),
                                                 [&](const PostedMessage& m) { return m.message == message; })) >=
               count;
    });
}

}  // namespace klikzo::platform
