#include "capture/hook_watchdog.h"

namespace klikzo {

bool HookWatchdog::HooksLost(std::uint64_t sent, std::uint64_t seen) {
    if (seen != lastSeen_ || sent < sentWhenLastSeen_) {
        lastSeen_ = seen;
        sentWhenLastSeen_ = sent;
        quietChecks_ = 0;
        return false;
    }
    if (sent - sentWhenLastSeen_ < kUnseenEvents) return false;
    if (++quietChecks_ < kQuietChecks) return false;
    // Start over, so that the new hooks get their own chance.
    sentWhenLastSeen_ = sent;
    quietChecks_ = 0;
    return true;
}

bool HookWatchdog::Settled(std::uint64_t sent) const {
    return sent - sentWhenLastSeen_ < kUnseenEvents;
}

}  // namespace klikzo
