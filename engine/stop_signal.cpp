#include "engine/stop_signal.h"

#include <algorithm>
#include <thread>

#include "platform/precise_sleep.h"

namespace klikzo {

namespace {

// Shorter kernel waits than this would end late by more than they wait.
constexpr double kShortestKernelWait = 0.001;
// A nap does not see the stop: none lasts longer than this.
constexpr double kLongestNap = 0.001;
// Shorter naps than this cost more than the clock watching they save.
constexpr double kShortestNap = 0.0001;
// Naps that end later than this are no better than a kernel wait: where they do,
// the clock is watched from the kernel wait's end instead.
constexpr double kCoarsestUsefulNap = 0.0005;
// Room for one nap on a system whose naps last a whole timer tick (15.6 ms).
constexpr double kRoomForATrialNap = 0.02;

}  // namespace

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
    for (size_t i = 0; i < WaitCalibration::kLearnAfter * 2; ++i) PreciseNap(kLongestNap / 2);
}

// Three stages, each ending short of the deadline by what its waits overshoot on
// this system: one kernel wait, which the stop ends at once; naps of at most a
// millisecond, with a look at the stop between them; and the clock for the rest.
// Where naps are fine, they make up for a kernel wait of whole milliseconds; where
// they are coarse, the kernel wait is asked to be precise instead.
// Where naps look coarse, one trial nap early in a long wait keeps learning them:
// naps that a busy moment made look coarse (the start of the program, say) are
// found fine again, instead of leaving every deadline to the clock for good.
bool StopEvent::WaitUntil(double deadline) {
    bool tried = false;
    for (;;) {
        if (IsSet()) return true;
        const double left = deadline - NowSeconds();
        if (left <= 0) return IsSet();
        const double napMargin = NapMargin(left);
        const bool napsAreFine = napMargin <= kCoarsestUsefulNap;
        if (!napsAreFine && !tried && left >= kRoomForATrialNap) {
            tried = true;
            PreciseNap(kLongestNap / 2);
            continue;
        }
        const double kernel = left - kernelWaits_.Margin(left);
        if (kernel >= kShortestKernelWait) {
            if (KernelWait(kernel, !napsAreFine)) return true;
            continue;
        }
        const double nap = left - napMargin;
        if (napsAreFine && nap >= kShortestNap) {
            PreciseNap(std::min(nap, kLongestNap));
            continue;
        }
        std::this_thread::yield();
    }
}

}  // namespace klikzo
