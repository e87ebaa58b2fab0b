#include "engine/stop_signal.h"

#include <algorithm>
#include <thread>

#include "engine/wait_plan.h"
#include "platform/precise_sleep.h"

namespace klikzo {

bool StopEvent::KernelWait(double seconds, bool precise) {
    const double began = NowSeconds();
    if (event_.WaitFor(seconds, precise)) return true;
    kernelWaits_.Record(seconds, NowSeconds() - began - seconds);
    return false;
}

void StopEvent::PreciseNap(double seconds) {
    const double began = NowSeconds();
    platform::PreciseSleep(seconds);
    naps_.Record(seconds, NowSeconds() - began - seconds);
}

bool StopEvent::Nap(double seconds) {
    // A short nap costs no round trip to anyone, and a millisecond does not keep a stop waiting.
    if (seconds > kLongestNap) return event_.WaitFor(seconds);
    platform::PreciseSleep(seconds);
    return IsSet();
}

// Naps are a millisecond at most, however much is left: theirs is the margin of such naps.
double StopEvent::NapMargin(double left) const { return naps_.Margin(std::min(left, kLongestNap)); }

void StopEvent::Calibrate() {
    for (size_t i = 0; i < WaitCalibration::kLearnAfter * 2; ++i) PreciseNap(kTrialNap);
}

// Three stages, each ending short of the deadline by what its waits overshoot on
// this system (NextWaitStep): one kernel wait, which the stop ends at once; naps
// of at most a millisecond, with a look at the stop between them; and the clock
// for the rest. A wait that the last one left without naps takes one trial nap
// early on: naps that a busy moment made look slow are found fast again, instead
// of leaving every deadline to the clock for good.
bool StopEvent::WaitUntil(double deadline) {
    bool trialDue = !napped_;
    napped_ = false;
    for (;;) {
        if (IsSet()) return true;
        const double left = deadline - NowSeconds();
        if (left <= 0) return IsSet();
        const WaitStep step = NextWaitStep(left, {kernelWaits_.Margin(left), NapMargin(left)}, trialDue);
        switch (step.kind) {
            case WaitStep::Kind::TrialNap:
                trialDue = false;
                PreciseNap(step.seconds);
                break;
            case WaitStep::Kind::KernelWait:
                if (KernelWait(step.seconds, step.precise)) return true;
                break;
            case WaitStep::Kind::Nap:
                napped_ = true;
                PreciseNap(step.seconds);
                break;
            case WaitStep::Kind::Clock:
                std::this_thread::yield();
                break;
        }
    }
}

}  // namespace klikzo
