#include <windows.h>

#include <new>

#include "platform/manual_reset_event.h"

namespace klikzo::platform {

struct ManualResetEvent::State {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~State() {
        if (event) CloseHandle(event);
    }
};

ManualResetEvent::ManualResetEvent() : state_(std::make_unique<State>()) {
    if (!state_->event) throw std::bad_alloc();
}

ManualResetEvent::~ManualResetEvent() = default;

void ManualResetEvent::Set() { SetEvent(state_->event); }
void ManualResetEvent::Reset() { ResetEvent(state_->event); }

bool ManualResetEvent::Wait(std::uint32_t ms) {
    // INFINITE is 0xFFFFFFFF; a wait that long is one millisecond short of it.
    const DWORD timeout = ms == INFINITE ? INFINITE - 1 : ms;
    return WaitForSingleObject(state_->event, timeout) == WAIT_OBJECT_0;
}

}  // namespace klikzo::platform
