#pragma once

#include <windows.h>
// After windows.h, which timeapi.h needs.
#include <timeapi.h>

namespace bench {

// Holds the 1 ms timer period, as Klikzo does for a run, for as long as it lives: sleeps and
// polls end on time to the millisecond, not the 15.6 ms of the default period.
class TimerPeriod {
public:
    TimerPeriod() { timeBeginPeriod(1); }
    ~TimerPeriod() { timeEndPeriod(1); }
    TimerPeriod(const TimerPeriod&) = delete;
    TimerPeriod& operator=(const TimerPeriod&) = delete;
};

}  // namespace bench
