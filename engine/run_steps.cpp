#include "engine/run_steps.h"

#include "engine/pacer.h"

namespace klikzo {

RunOutcome RunSteps(Job& job, StopSignal& stop, const std::function<void(long long done)>& progress) {
    RunOutcome outcome;
    try {
        const std::uint32_t count = job.repeatCount;
        Pacer pacer(stop);
        if (job.startAt > 0 && pacer.StartAt(job.startAt)) {
            job.ReleaseHeld();
            return outcome;
        }
        for (;;) {
            if (stop.IsSet()) break;
            if (count != 0 && outcome.done >= count) break;
            const Job::StepEnd step = job.Step(pacer);
            if (step.counts) {
                ++outcome.done;
                progress(outcome.done);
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
        try {
            job.ReleaseHeld();
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
    job.ReleaseHeld();
    return outcome;
}

}  // namespace klikzo
