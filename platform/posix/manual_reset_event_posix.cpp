/*
 * Keeps the event as a flag under a mutex, with a condition variable to wake the waiter. Set
 * leaves the flag up, so later waits return at once until Reset takes it down.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/manual_reset_event.h"

namespace klikzo::platform {

struct ManualResetEvent::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool set = false;
};

ManualResetEvent::ManualResetEvent() : state_(std::make_unique<State>()) {}
ManualResetEvent::~ManualResetEvent() = default;

void ManualResetEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->set = true;
    }
    // Notified after unlocking, so the woken thread need not wait for the mutex.
    state_->changed.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->set = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->set;
}

bool ManualResetEvent::WaitFor(double seconds, bool /*precise*/) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    // Zero or negative seconds become a wait of no length, which only looks at the flag.
    const auto span = std::chrono::duration<double>(seconds > 0 ? seconds : 0);
    // The flag is tested before sleeping and after each wake-up, so an earlier Set is not missed
    // and a spurious wake-up does not count.
    return state_->changed.wait_for(lock, std::chrono::duration_cast<std::chrono::nanoseconds>(span),
                                    [this] { return state_->set; });
}

}  // namespace klikzo::platform
