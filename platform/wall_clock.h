#pragma once

namespace klikzo::platform {

// What the user's clock shows and the performance counter, read at one moment: a start at a
// set local time becomes a deadline on the counter.
struct ClockReading {
    // Seconds since 1970-01-01 00:00 of the local calendar, with their fraction: the local
    // date and time as a number, which jumps when the user sets the clock or summer time ends.
    double localSeconds = 0;
    double counter = 0;  // NowSeconds()
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual ClockReading Read() = 0;
};

// The machine's own clocks; lives as long as the process.
WallClock& SystemWallClock();

}  // namespace klikzo::platform
