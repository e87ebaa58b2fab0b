/*
 * Builds the mutex and the wait condition on the standard library's, each hidden in a State.
 * WaitOnce reaches into the mutex's State, because the standard condition variable needs the
 * std::mutex itself.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/wait_condition.h"

namespace klikzo::platform {

struct Mutex::State {
    std::mutex mutex;
};

Mutex::Mutex() : state_(std::make_unique<State>()) {}
Mutex::~Mutex() = default;
void Mutex::lock() { state_->mutex.lock(); }
void Mutex::unlock() { state_->mutex.unlock(); }

struct WaitCondition::State {
    std::condition_variable condition;
};

WaitCondition::WaitCondition() : state_(std::make_unique<State>()) {}
WaitCondition::~WaitCondition() = default;

// The caller must hold `mutex` and holds it again on return. A wait can end without a notification
// and does not say why it ended, so the caller has to check its own condition again.
void WaitCondition::WaitOnce(Mutex& mutex, std::uint32_t ms) {
    // Adopted, not locked: locking a std::mutex this thread already holds is undefined.
    std::unique_lock<std::mutex> held(mutex.state_->mutex, std::adopt_lock);
    if (ms == kForever) {
        state_->condition.wait(held);
    } else {
        state_->condition.wait_for(held, std::chrono::milliseconds(ms));
    }
    held.release();  // still held: the caller's lock owns it
}

void WaitCondition::NotifyOne() { state_->condition.notify_one(); }
void WaitCondition::NotifyAll() { state_->condition.notify_all(); }

}  // namespace klikzo::platform
