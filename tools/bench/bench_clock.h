#pragma once

#include <windows.h>

namespace bench {

// Readings of the performance counter, in seconds since the counter's own zero: under Wine that is
// the Linux monotonic clock, the same in every process, so the probe's stamps can be set against them.
class BenchClock {
public:
    BenchClock();
    double Now() const;

private:
    LARGE_INTEGER frequency_{};
};

}  // namespace bench
