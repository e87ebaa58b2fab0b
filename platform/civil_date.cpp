/*
 * Converts between dates and day numbers by way of 400-year eras of 146097 days, each starting on
 * 1 March. Both directions use the same day shift and leap rules, and must go on doing so to stay
 * inverse.
 */
#include "platform/civil_date.h"

namespace klikzo::platform {

// Howard Hinnant's days_from_civil: years counted from March, so that the leap day ends one.
long long DaysFromCivil(CivilDate date) {
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so a negative year is lowered by 399 first: -1 lands in era
    // -1, as its year 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 days lie between 0000-03-01, where era 0 starts, and 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    date.month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int WeekdayOfDays(long long days) {
    const long long weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
    // The remainder takes the dividend's sign: day -5 gives -1, lifted here to 6, a Saturday.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace klikzo::platform
