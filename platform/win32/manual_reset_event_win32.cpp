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

bool ManualResetEvent::WaitServingSentMessages(std::uint32_t ms) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &state_->event, left, QS_SENDMESSAGE, 0);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) return WaitForSingleObject(state_->event, 0) == WAIT_OBJECT_0;
        // Delivers the sent messages and hook calls; posted messages stay queued.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace klikzo::platform
