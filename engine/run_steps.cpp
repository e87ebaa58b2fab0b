#include "engine/run_steps.h"

#include "engine/pacer.h"
#include "engine/time_limit.h"

namespace klikzo {

RunOutcome RunSteps(Job& job, StopSignal& stop, const std::function<void(long long done)>& progress) {
    return RunSteps(job, stop, RunListener{nullptr, progress, nullptr});
}

RunOutcome RunSteps(Job& job, StopSignal& stop, const RunListener& listener) {
    RunOutcome outcome;
    TimeLimit limited(stop);
    try {
        const std::uint32_t count = job.repeatCount;
        Pacer pacer(limited);
        if (job.startAt > 0 && pacer.StartAt(job.startAt)) {
            job.ReleaseHeld();
            return outcome;
        }
        outcome.begun = true;
        if (job.timeLimitSeconds > 0) limited.Start(pacer.Due(), job.timeLimitSeconds, listener.timeLeft);
        job.WatchPointerFromHere();
        if (listener.begun) listener.begun();
        for (;;) {
            if (limited.IsSet()) break;
            if (count != 0 && outcome.done >= count) break;
            const Job::StepEnd step = job.Step(pacer);
            if (step.counts) {
                ++outcome.done;
                if (listener.progress) listener.progress(outcome.done);
            }
            if (!step.goOn) break;
            if (count != 0 && outcome.done >= count) {
                outcome.completed = true;
                break;
            }
            const double delayMs = job.NextDelayMs();
            if (delayMs > 0 && pacer.StopDuring(delayMs)) break;
        }
    } catch (...) {
        job.EndPointerWatch();
        try {
            job.ReleaseHeld();
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
    job.EndPointerWatch();
    job.ReleaseHeld();
    outcome.timeUp = limited.Reached();
    return outcome;
}

}  // namespace klikzo
