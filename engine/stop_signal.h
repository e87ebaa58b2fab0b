#pragma once

#include "platform/clock.h"
#include "platform/manual_reset_event.h"

namespace klikzo {

// What every wait inside the engine waits on: the stop request, and the clock
// that the engine's deadlines are read from.
class StopSignal {
public:
    virtual ~StopSignal() = default;
    // Seconds, on the clock the deadlines are given in.
    virtual double Now() = 0;
    // Waits until the clock reaches `deadline` or the stop comes, whichever is
    // first; true when stopped. A deadline that has passed only looks.
    virtual bool WaitUntil(double deadline) = 0;
    // Only looks.
    virtual bool IsSet() = 0;
};

// The engine's stop: an event that wakes a wait under way at once, and that the
// fast paths read without a system call.
class StopEvent : public StopSignal {
public:
    void Set() { event_.Set(); }
    void Reset() { event_.Reset(); }
    double Now() override { return NowSeconds(); }
    // Waits on the event until shortly before the deadline, then finishes on
    // the clock: a kernel wait ends late by a fraction of a millisecond that
    // grows with its length, which would add up over a long run.
    bool WaitUntil(double deadline) override;
    bool IsSet() override { return event_.IsSet(); }

private:
    platform::ManualResetEvent event_;
};

}  // namespace klikzo
