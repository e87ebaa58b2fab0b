#include "engine/wait_plan.h"

#include <algorithm>

#include "engine/wait_calibration.h"

namespace klikzo {

namespace {

// Shorter kernel waits than this would end late by more than they wait.
constexpr double kShortestKernelWait = 0.001;
// A nap costs two system calls: shorter ones than this save less clock watching than that.
constexpr double kShortestNap = 0.00003;
// Naps that end later than this cannot do the last milliseconds alone: the kernel
// wait before them is asked to be precise.
constexpr double kCoarsestFineNap = 0.0005;
// Room for a trial nap on a system whose naps last a whole timer tick (15.6 ms).
constexpr double kRoomForATrialNap = 0.02;
// Where the naps' margin says how late they end, a trial nap fits where that
// margin this many times over is left after it.
constexpr double kTrialNapMargins = 4;

// A margin within the spare of the floor can come down by no more than that: too
// little for the nap's wake-up to pay for itself.
constexpr double kSettledNapMargin = WaitCalibration::kFloor + WaitCalibration::kSpare;

bool TrialNapPays(double left, double napMargin) {
    if (napMargin <= kSettledNapMargin) return false;
    if (left >= kRoomForATrialNap) return true;
    // A margin at the ceiling says only that naps end late by that much or more.
    return napMargin < WaitCalibration::kCeiling && left >= kTrialNap + kTrialNapMargins * napMargin;
}

}  // namespace

// Where naps end nearer the deadline than a kernel wait, they take over from it
// and leave only their own margin to the clock; where they do not, the clock
// takes over straight from the kernel wait. A trial nap is taken only where the
// naps' margin can still come down, and where a whole one fits with room to spare
// (a coarse system's nap lasts a timer tick): in short waits too, where the naps'
// margin vouches for it, or a run of short waits would never learn again that
// naps are fine.
WaitStep NextWaitStep(double left, WaitMargins margins, bool trialDue) {
    if (trialDue && TrialNapPays(left, margins.nap)) return {WaitStep::Kind::TrialNap, kTrialNap};
    const double kernel = left - margins.kernel;
    if (kernel >= kShortestKernelWait) return {WaitStep::Kind::KernelWait, kernel, margins.nap > kCoarsestFineNap};
    const double nap = left - margins.nap;
    if (margins.nap < margins.kernel && nap >= kShortestNap) {
        return {WaitStep::Kind::Nap, std::min(nap, kLongestNap)};
    }
    return {WaitStep::Kind::Clock, left};
}

}  // namespace klikzo
