#pragma once

#include <cstdint>
#include <memory>

namespace klikzo::platform {

// A manual-reset event: once set it stays set until reset. On Windows it is
// a kernel event, whose timed waits end within a fraction of a millisecond of
// the time asked for; a condition variable there overshoots by 1 to 2 ms.
class ManualResetEvent {
public:
    ManualResetEvent();
    ~ManualResetEvent();
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    // Waits up to `ms` milliseconds (0: just looks); true when set.
    bool Wait(std::uint32_t ms);
    // Only looks, without a system call: for loops that watch it.
    bool IsSet() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace klikzo::platform
