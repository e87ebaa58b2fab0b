#pragma once

#include <windows.h>

namespace bench {

// Readings of the performance counter, in seconds since the counter's own zero: under Wine that is
// the Linux monotonic clock, the same in every process, so the probe's stamps can be set against them.
class BenchClock {
public:
    BenchClock();
    double Now() const;
    // Until `deadline` (a Now reading): sleeps most of the way, then spins, so that what follows
    // leaves on its deadline and not a tick late; or, `sleepOnly`, sleeps the whole way in milliseconds.
    void WaitUntil(double deadline, bool sleepOnly = false) const;

private:
    LARGE_INTEGER frequency_{};
};

}  // namespace bench
