#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/stop_signal.h"

namespace klikzo {

// The schedule of one run. Every wait ends at a deadline derived from the
// previous deadline, never from the moment the wait begins, so the time spent
// sending input never adds up into drift. A step that is a little late plays at
// once and the schedule is not moved for it; a step later than its own interval
// (a stall, a sleep of the machine) moves the whole schedule on to now, so that
// what was missed never goes out in a burst.
class Pacer {
public:
    // Lateness below this never moves the schedule, however short the interval.
    static constexpr double kRebaseAfterSeconds = 0.25;

    // The schedule starts now.
    explicit Pacer(StopSignal& stop) : stop_(stop), due_(stop.Now()), origin_(due_) {}

    // The deadline the last wait ended at (the start, before any).
    double Due() const { return due_; }
    bool Stopped() { return stop_.IsSet(); }
    double Now() { return stop_.Now(); }
    // Waits `ms` (a drawn delay has a fraction) past the last deadline; true when
    // the stop came first.
    bool StopDuring(double ms) {
        origin_ = due_;
        return StopAt(ms / 1000.0);
    }
    // A pass of timed events starts at the last deadline: StopAt counts from here.
    void BeginPass() { origin_ = due_; }
    // Waits until `seconds` after the pass's start; true when the stop came first.
    bool StopAt(double seconds) {
        double deadline = origin_ + seconds;
        const double late = stop_.Now() - deadline;
        if (late > std::max(deadline - due_, kRebaseAfterSeconds)) {
            origin_ += late;
            deadline += late;
        }
        due_ = deadline;
        return stop_.WaitUntil(deadline);
    }
    // The pass ends `seconds` after its start, wherever its last wait ended (a replayed
    // event moved by its offset): what follows counts from there.
    void EndPassAt(double seconds) { due_ = origin_ + seconds; }
    // Starts the schedule again from now, after work that kept none (a turbo pass).
    void Restart() { due_ = origin_ = stop_.Now(); }
    // The schedule starts at the counter time `when` instead, once the wait for it is over
    // (none for a time gone); true when the stop came first.
    bool StartAt(double when) {
        if (when <= due_) return false;
        due_ = origin_ = when;
        return stop_.WaitUntil(when);
    }

private:
    StopSignal& stop_;
    double due_;
    double origin_;  // what StopAt counts from
};

}  // namespace klikzo
