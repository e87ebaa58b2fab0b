#pragma once

#include <cstdint>
#include <memory>

#include "platform/clock.h"

namespace klikzo::platform {

// A lock for WaitCondition. On Windows a slim reader/writer lock: under Wine it and
// the condition wake a thread with a futex, where the standard library's (on
// winpthreads, kernel semaphores) takes two round trips to the server, 0.2 ms
// median, on the path from a hotkey to the engine's first event.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Spelt so that std::lock_guard and std::unique_lock take it.
    void lock();
    void unlock();

private:
    friend class WaitCondition;
    struct State;
    std::unique_ptr<State> state_;
};

class WaitCondition {
public:
    WaitCondition();
    ~WaitCondition();
    WaitCondition(const WaitCondition&) = delete;
    WaitCondition& operator=(const WaitCondition&) = delete;

    // With `mutex` held, until `ready()` holds; `mutex` is held again on return.
    template <class Ready>
    void Wait(Mutex& mutex, Ready ready) {
        while (!ready()) WaitOnce(mutex, kForever);
    }
    // As Wait, for at most `ms` milliseconds; false when the time ran out first.
    template <class Ready>
    bool WaitFor(Mutex& mutex, std::uint32_t ms, Ready ready) {
        const double end = NowSeconds() + ms / 1000.0;
        while (!ready()) {
            const double left = end - NowSeconds();
            if (left <= 0) return false;
            WaitOnce(mutex, static_cast<std::uint32_t>(left * 1000) + 1);
        }
        return true;
    }
    void NotifyOne();
    void NotifyAll();

private:
    static constexpr std::uint32_t kForever = 0xFFFFFFFF;
    // One wait: woken, timed out or spurious alike.
    void WaitOnce(Mutex& mutex, std::uint32_t ms);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace klikzo::platform
