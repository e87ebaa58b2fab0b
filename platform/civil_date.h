#pragma once

namespace klikzo::platform {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

// Days since 1970-01-01, and back: arithmetic on dates that needs no time zone.
long long DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(long long days);
// 0 for Sunday to 6 for Saturday.
int WeekdayOfDays(long long days);

}  // namespace klikzo::platform
