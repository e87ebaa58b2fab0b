#include "engine/quiet_status.h"

#include <utility>

namespace klikzo {

namespace {

// Long enough for an event just sent to reach its target window.
constexpr double kSettle = 0.001;
// A wait this long has room for the settling and for the window's repaint.
constexpr double kRoomForStatus = 0.005;
constexpr double kLongestHold = 0.08;

}  // namespace

void QuietStatus::Tell(std::string text) {
    if (!hasPending_) pendingSince_ = stop_.Now();
    pending_ = std::move(text);
    hasPending_ = true;
}

void QuietStatus::Flush() {
    if (!hasPending_) return;
    hasPending_ = false;
    post_(pending_);
}

void QuietStatus::FlushIfOverdue(double now) {
    if (now - pendingSince_ >= kLongestHold) Flush();
}

bool QuietStatus::WaitUntil(double deadline) {
    if (hasPending_) {
        const double now = stop_.Now();
        if (deadline - now >= kRoomForStatus) {
            // A nap, not a wait on the clock: nothing hangs on its end but the post.
            if (stop_.Nap(kSettle)) return true;
            Flush();
        } else {
            FlushIfOverdue(now);
        }
    }
    return stop_.WaitUntil(deadline);
}

bool QuietStatus::IsSet() {
    if (hasPending_) FlushIfOverdue(stop_.Now());
    return stop_.IsSet();
}

}  // namespace klikzo
