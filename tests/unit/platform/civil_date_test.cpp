#include "platform/civil_date.h"

#include <gtest/gtest.h>

namespace klikzo::platform {
namespace {

// Known days, either side of the epoch, leap days and century rules included.
TEST(CivilDate, DaysAndWeekdaysOfKnownDates) {
    struct Case {
        CivilDate date;
        long long days;
        int weekday;  // 0 Sunday
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0, 4},           {{1969, 12, 31}, -1, 3},      {{2000, 2, 29}, 11016, 2},
        {{2000, 3, 1}, 11017, 3},       {{2024, 12, 31}, 20088, 2},   {{2025, 1, 1}, 20089, 3},
        {{2100, 3, 1}, 47541, 1},       {{1900, 3, 1}, -25508, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysFromCivil(c.date), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        const CivilDate back = CivilFromDays(c.days);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
        EXPECT_EQ(WeekdayOfDays(c.days), c.weekday) << c.days;
    }
}

// Every day of four centuries goes there and back, one day after the other.
TEST(CivilDate, EveryDayRoundTripsInOrder) {
    long long previous = DaysFromCivil({1899, 12, 31});
    for (long long days = previous + 1; days < DaysFromCivil({2300, 1, 1}); ++days) {
        const CivilDate date = CivilFromDays(days);
        ASSERT_EQ(DaysFromCivil(date), days);
        ASSERT_EQ(days, previous + 1);
        previous = days;
        ASSERT_GE(date.day, 1);
        ASSERT_LE(date.day, 31);
    }
}

}  // namespace
}  // namespace klikzo::platform
