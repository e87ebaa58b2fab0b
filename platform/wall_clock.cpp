/*
 * Reads UTC and the performance counter back to back, then turns UTC into local time and counts
 * its calendar fields up again as seconds since 1970, with 86400 to the day.
 */
#include "platform/wall_clock.h"

#include <cmath>
#include <ctime>

#include "platform/civil_date.h"
#include "platform/clock.h"

namespace klikzo::platform {

namespace {

class SystemClock : public WallClock {
public:
    ClockReading Read() override {
        const double utc = UtcSecondsNow();
        const double counter = NowSeconds();
        const double floor = std::floor(utc);
        const auto whole = static_cast<std::time_t>(floor);
        // The calendar fields hold whole seconds only, so the fraction is kept aside and added at
        // the end.
        const double fraction = utc - floor;
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &whole);
#else
        localtime_r(&whole, &local);
#endif
        // tm_year counts from 1900 and tm_mon from 0.
        const long long days = DaysFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
        const double seconds = static_cast<double>(days) * 86400.0 + local.tm_hour * 3600 + local.tm_min * 60 +
                               local.tm_sec + fraction;
        return {seconds, counter};
    }
};

}  // namespace

WallClock& SystemWallClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace klikzo::platform
