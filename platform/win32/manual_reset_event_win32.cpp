#include <windows.h>

#include <atomic>
#include <mutex>
#include <new>

#include "platform/manual_reset_event.h"

namespace klikzo::platform {

struct ManualResetEvent::State {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Mirrors the event, so that a look or a reset that changes nothing costs
    // no system call: under Wine each is a round trip to the server, on the
    // path from a hotkey to the first event. Changed with the event under the
    // lock, so that a set racing a reset cannot leave the two apart.
    std::atomic<bool> set{false};
    std::mutex change;
    ~State() {
        if (event) CloseHandle(event);
    }
};

ManualResetEvent::ManualResetEvent() : state_(std::make_unique<State>()) {
    if (!state_->event) throw std::bad_alloc();
}

ManualResetEvent::~ManualResetEvent() = default;

void ManualResetEvent::Set() {
    std::lock_guard<std::mutex> lock(state_->change);
    state_->set.store(true);
    SetEvent(state_->event);
}

void ManualResetEvent::Reset() {
    std::lock_guard<std::mutex> lock(state_->change);
    if (!state_->set.load()) return;
    ResetEvent(state_->event);
    state_->set.store(false);
}

bool ManualResetEvent::IsSet() const { return state_->set.load(); }

bool ManualResetEvent::Wait(std::uint32_t ms) {
    // INFINITE is 0xFFFFFFFF; a wait that long is one millisecond short of it.
    if (state_->set.load()) return true;
    const DWORD timeout = ms == INFINITE ? INFINITE - 1 : ms;
    return WaitForSingleObject(state_->event, timeout) == WAIT_OBJECT_0;
}

}  // namespace klikzo::platform
