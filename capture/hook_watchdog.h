#pragma once

#include <cstdint>

namespace klikzo {

// Windows removes a low-level hook that once answered too slowly, and does not
// say so. Our own synthesised input passes our own hooks, which count it: when
// it keeps going out and the hooks see none of it, they are gone.
class HookWatchdog {
public:
    // Called now and then (every second) with the running totals of marked
    // events sent and seen; true when the hooks should be installed anew.
    bool HooksLost(std::uint64_t sent, std::uint64_t seen);
    // Right after a check: no later one can find the hooks lost before more of
    // our input goes out.
    bool Settled(std::uint64_t sent) const;

private:
    static constexpr std::uint64_t kUnseenEvents = 3;  // a key press and its release are not enough
    static constexpr int kQuietChecks = 2;             // so that events still on their way do not count

    std::uint64_t sentWhenLastSeen_ = 0;
    std::uint64_t lastSeen_ = 0;
    int quietChecks_ = 0;
};

}  // namespace klikzo
