#pragma once

#include <functional>

#include "engine/job.h"
#include "engine/stop_signal.h"

namespace klikzo {

struct RunOutcome {
    long long done = 0;      // steps completed
    bool completed = false;  // the count was reached
};

// Repeats the job's steps on one schedule until its count is reached, the stop
// comes or a step throws; `progress` hears of every completed step. On each of
// these ends, whatever the job pressed and has not released is released first
// (an exception is passed on after that).
RunOutcome RunSteps(Job& job, StopSignal& stop, const std::function<void(long long done)>& progress);

}  // namespace klikzo
