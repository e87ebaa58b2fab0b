#pragma once

#include <functional>

#include "engine/job.h"
#include "engine/stop_signal.h"

namespace klikzo {

struct RunOutcome {
    long long done = 0;      // steps completed
    bool completed = false;  // the count was reached
    bool begun = false;      // the first step came due: the stop did not come during the wait for it
    bool timeUp = false;     // the job's time limit ended the run
};

// Who hears how a run goes; each may be empty.
struct RunListener {
    std::function<void()> begun;  // the first step is due, after the wait for Job::startAt
    std::function<void(long long done)> progress;  // every completed step
    std::function<void(long long secondsLeft)> timeLeft;  // each second of the job's time limit
};

// Repeats the job's steps on one schedule until its count is reached, the stop
// comes or a step throws; `progress` hears of every completed step. On each of
// these ends, whatever the job pressed and has not released is released first
// (an exception is passed on after that).
// The job's time limit (Job::timeLimitSeconds) counts from its first step: a wait that
// would end after it ends at it, and the run ends there with everything released.
RunOutcome RunSteps(Job& job, StopSignal& stop, const RunListener& listener);
RunOutcome RunSteps(Job& job, StopSignal& stop, const std::function<void(long long done)>& progress);

}  // namespace klikzo
