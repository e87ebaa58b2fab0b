#pragma once

#include <cstdint>

#include "engine/stop_signal.h"

namespace klikzo {

// The schedule of one run. Every wait ends at a deadline derived from the
// previous deadline, never from the moment the wait begins, so the time spent
// sending input never adds up into drift. A step that is late plays at once;
// the schedule is not moved for it.
class Pacer {
public:
    // The schedule starts now.
    explicit Pacer(StopSignal& stop) : stop_(stop), due_(stop.Now()) {}

    // The deadline the last wait ended at (the start, before any).
    double Due() const { return due_; }
    bool Stopped() { return stop_.IsSet(); }
    // Moves the deadline on by `ms` (a drawn delay has a fraction) and waits for it;
    // true when the stop came first.
    bool StopDuring(double ms) { return StopBefore(due_ + ms / 1000.0); }
    // Moves the deadline to `deadline` and waits for it; true when the stop came first.
    bool StopBefore(double deadline) {
        due_ = deadline;
        return stop_.WaitUntil(deadline);
    }
    // Starts the schedule again from now, after work that kept none (a turbo pass).
    void Restart() { due_ = stop_.Now(); }

private:
    StopSignal& stop_;
    double due_;
};

}  // namespace klikzo
