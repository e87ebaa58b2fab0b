#include <windows.h>

#include <atomic>
#include <mutex>
#include <new>

#include "platform/clock.h"
#include "platform/win32/unique_handle.h"
#include "platform/manual_reset_event.h"
#include "platform/win32/system_function.h"

namespace klikzo::platform {

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// The longest a wait may last: INFINITE is 0xFFFFFFFF ms, one more than this.
constexpr double kLongestWaitSeconds = (INFINITE - 1) / 1000.0;

constexpr LONG kStatusTimeout = 0x102;

// A wait on a value in the process's own memory: no kernel object, and under Wine
// no round trip to the server, which a wait on the event costs at every deadline
// of a run. Its time-out is in 100 ns, where WaitOnAddress takes milliseconds.
// Windows 8 and later; null before.
using WaitOnAddressFunction = LONG(NTAPI*)(const volatile void* address, const void* compare, SIZE_T size,
                                           const LARGE_INTEGER* timeout);
using WakeAddressFunction = void(NTAPI*)(const void* address);

struct AddressWaits {
    WaitOnAddressFunction wait = SystemFunction<WaitOnAddressFunction>(L"ntdll.dll", "RtlWaitOnAddress");
    WakeAddressFunction wakeAll = SystemFunction<WakeAddressFunction>(L"ntdll.dll", "RtlWakeAddressAll");
    bool Available() const { return wait && wakeAll; }
};

const AddressWaits& TheAddressWaits() {
    static const AddressWaits waits;
    return waits;
}

}  // namespace

struct ManualResetEvent::State {
    UniqueKernelObject event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // Made at the first wait: an event that is never waited on needs none. Null
    // where the system has none, or would not make one.
    UniqueKernelObject timer;
    bool timerTried = false;
    // Mirrors the event, so that a look or a reset that changes nothing costs
    // no system call: under Wine each is a round trip to the server, on the
    // path from a hotkey to the first event. Changed with the event under the
    // lock, so that a set racing a reset cannot leave the two apart.
    std::atomic<bool> set{false};
    static_assert(sizeof(std::atomic<bool>) == sizeof(bool) && std::atomic<bool>::is_always_lock_free,
                  "waits on the flag's address compare it as a plain bool");
    std::mutex change;
};

ManualResetEvent::ManualResetEvent() : state_(std::make_unique<State>()) {
    if (!state_->event.Valid()) throw std::bad_alloc();
}

ManualResetEvent::~ManualResetEvent() = default;

void ManualResetEvent::Set() {
    std::lock_guard<std::mutex> lock(state_->change);
    state_->set.store(true);
    SetEvent(state_->event.Get());
    if (TheAddressWaits().Available()) TheAddressWaits().wakeAll(&state_->set);
}

void ManualResetEvent::Reset() {
    std::lock_guard<std::mutex> lock(state_->change);
    if (!state_->set.load()) return;
    ResetEvent(state_->event.Get());
    state_->set.store(false);
}

bool ManualResetEvent::IsSet() const { return state_->set.load(); }

bool ManualResetEvent::WaitFor(double seconds, bool precise) {
    if (state_->set.load()) return true;
    const double wait = seconds < 0 ? 0 : seconds < kLongestWaitSeconds ? seconds : kLongestWaitSeconds;
    if (precise && !state_->timerTried) {
        state_->timerTried = true;
        state_->timer.Reset(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                               TIMER_ALL_ACCESS));
    }
    if (precise && state_->timer.Valid()) {
        LARGE_INTEGER due;
        due.QuadPart = -static_cast<LONGLONG>(wait * 1e7);  // relative, in 100 ns
        if (SetWaitableTimer(state_->timer.Get(), &due, 0, nullptr, nullptr, FALSE)) {
            const HANDLE waits[2] = {state_->event.Get(), state_->timer.Get()};
            return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0;
        }
    }
    const AddressWaits& addressWaits = TheAddressWaits();
    if (!addressWaits.Available())
        return WaitForSingleObject(state_->event.Get(), static_cast<DWORD>(wait * 1000)) == WAIT_OBJECT_0;
    // A wake may come without a set (a set and a reset in between): wait out the rest.
    static constexpr bool kNotSet = false;
    const double end = NowSeconds() + wait;
    for (;;) {
        const double left = end - NowSeconds();
        if (left <= 0) return state_->set.load();
        LARGE_INTEGER timeout;
        timeout.QuadPart = -static_cast<LONGLONG>(left * 1e7);  // relative, in 100 ns
        if (addressWaits.wait(&state_->set, &kNotSet, sizeof kNotSet, &timeout) == kStatusTimeout)
            return state_->set.load();
        if (state_->set.load()) return true;
    }
}

}  // namespace klikzo::platform
