#pragma once

#include "platform/civil_date.h"
#include "platform/wall_clock.h"

namespace klikzo::platform {

// A clock the test sets: the local time and the counter move together unless the test
// sets the local time alone (the user set the clock, summer time ended).
class FakeWallClock : public WallClock {
public:
    ClockReading Read() override { return now; }

    void Advance(double seconds) {
        now.localSeconds += seconds;
        now.counter += seconds;
    }
    void SetLocal(CivilDate date, int hour, int minute, double second) {
        now.localSeconds = static_cast<double>(DaysFromCivil(date)) * 86400.0 + hour * 3600 + minute * 60 + second;
    }

    ClockReading now{0, 1000};
};

}  // namespace klikzo::platform
