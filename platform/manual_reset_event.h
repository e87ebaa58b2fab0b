#pragma once

#include <cstdint>
#include <memory>

namespace klikzo::platform {

// A manual-reset event: once set it stays set until reset. On Windows it is
// a kernel event and a flag beside it, whose timed waits end within a fraction
// of a millisecond of the time asked for; a condition variable there overshoots
// by 1 to 2 ms.
class ManualResetEvent {
public:
    ManualResetEvent();
    ~ManualResetEvent();
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    // Waits up to `seconds`; true when set. Asked to be `precise`, Windows keeps
    // the fraction of a millisecond with a high-resolution waitable timer where it
    // has one (Windows 10 1803 and later), at the cost of a second call; otherwise
    // it waits on the flag's address (Windows 8 and later), or on the event for the
    // whole milliseconds. Only one thread waits on an event at a time.
    bool WaitFor(double seconds, bool precise = false);
    // Only looks, without a system call: for loops that watch it.
    bool IsSet() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace klikzo::platform
