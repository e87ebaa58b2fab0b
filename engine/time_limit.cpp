#include "engine/time_limit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace klikzo {

void TimeLimit::Start(double start, double seconds, SecondsLeft secondsLeft) {
    end_ = seconds > 0 ? start + seconds : 0;
    nextSecond_ = start + 1;
    secondsLeft_ = std::move(secondsLeft);
}

bool TimeLimit::WaitUntil(double deadline) {
    if (end_ <= 0) return stop_.WaitUntil(deadline);
    const double until = std::min(deadline, end_);
    // In stages that end at each whole second of the limit, where the seconds left are told.
    for (;;) {
        const bool second = nextSecond_ <= until && nextSecond_ < end_;
        const double stage = second ? nextSecond_ : until;
        if (stop_.WaitUntil(stage)) return true;
        if (second) {
            const long long left = std::llround(end_ - nextSecond_);
            nextSecond_ += 1;
            if (secondsLeft_) secondsLeft_(left);
        }
        if (stage >= until) break;
    }
    if (deadline < end_) return false;
    reached_ = true;
    return true;
}

bool TimeLimit::Nap(double seconds) {
    if (end_ <= 0) return stop_.Nap(seconds);
    return WaitUntil(Now() + seconds);
}

bool TimeLimit::IsSet() {
    if (stop_.IsSet()) return true;
    if (end_ > 0 && stop_.Now() >= end_) reached_ = true;
    return reached_;
}

}  // namespace klikzo
