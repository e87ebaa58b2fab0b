/*
 * Checks the reckoning of a scheduled start on plain numbers, with no clock or timer behind it.
 * Text becomes seconds since midnight; with a repeat rule and the present local time these give
 * the next start. That start is then judged against the moment at hand and written into the user's
 * messages. Inputs and expected results come from the same date helper, so both count from the
 * same day zero.
 */
#include "session/rules/schedule_rules.h"

#include <gtest/gtest.h>

#include "platform/civil_date.h"

namespace klikzo {
namespace {

double At(platform::CivilDate date, int hour, int minute, double second) {
    // Whole days times 86400 plus the time of day; no time zone or summer time enters, so 09:00 is
    // 32400 past its midnight on any date.
    return static_cast<double>(platform::DaysFromCivil(date)) * 86400 + hour * 3600 + minute * 60 + second;
}

TEST(ScheduleRules, ClockTimesParsedInRangeOnly) {
    // The hour may have one digit, minutes and seconds need two; blanks are dropped at the ends
    // but refused inside. 12:34:56 is 43200 + 2040 + 56 = 45296.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"09:00:00", 9 * 3600},  {"9:00:00", 9 * 3600},      {"00:00:00", 0},
        {"23:59:59", 86399},     {"12:34:56", 45296},       {"24:00:00", std::nullopt},
        {"12:60:00", std::nullopt}, {"12:00:60", std::nullopt}, {"12:00", std::nullopt},
        {"", std::nullopt},      {"1a:00:00", std::nullopt}, {"12-00-00", std::nullopt},
        {" 9:00:00 ", 9 * 3600}, {"009:00:00", std::nullopt}, {"12:0:00", std::nullopt},
        {"09:00:00:00", std::nullopt}, {"０9:00:00", std::nullopt}, {"9 :00:00", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(ParseClockTime(text), seconds) << text;
}

TEST(ScheduleRules, RepeatNames) {
    EXPECT_EQ(ParseScheduleRepeat("once"), ScheduleRepeat::Once);
    EXPECT_EQ(ParseScheduleRepeat("daily"), ScheduleRepeat::Daily);
    EXPECT_EQ(ParseScheduleRepeat("weekdays"), ScheduleRepeat::Weekdays);
    // The names are matched by case, so a capital letter makes the setting unusable.
    EXPECT_EQ(ParseScheduleRepeat("Daily"), std::nullopt);
    EXPECT_EQ(ParseScheduleRepeat(""), std::nullopt);
}

// Today while still ahead, else the next day; working days skip Saturday and Sunday; across
// the ends of days, months and years, leap days included.
TEST(ScheduleRules, NextStartAcrossDaysMonthsYearsAndWeekends) {
    using R = ScheduleRepeat;
    constexpr int nine = 9 * 3600;
    struct Case {
        const char* what;
        double now;
        int time;
        R repeat;
        double next;
    };
    // A start equal to now still counts as ahead, and a millisecond later it moves on a day. With
    // weekdays, Friday 18:00 passes over the 21st and 22nd and lands on Monday the 23rd.
    const Case cases[] = {
        {"ahead today", At({2024, 12, 19}, 8, 0, 0), nine, R::Once, At({2024, 12, 19}, 9, 0, 0)},
        {"right now", At({2024, 12, 19}, 9, 0, 0), nine, R::Daily, At({2024, 12, 19}, 9, 0, 0)},
        {"just past", At({2024, 12, 19}, 9, 0, 0.001), nine, R::Daily, At({2024, 12, 20}, 9, 0, 0)},
        {"past midnight", At({2024, 12, 19}, 23, 59, 59.5), 0, R::Once, At({2024, 12, 20}, 0, 0, 0)},
        {"month end", At({2024, 4, 30}, 10, 0, 0), nine, R::Daily, At({2024, 5, 1}, 9, 0, 0)},
        {"leap day", At({2024, 2, 28}, 10, 0, 0), nine, R::Daily, At({2024, 2, 29}, 9, 0, 0)},
        {"no leap day", At({2023, 2, 28}, 10, 0, 0), nine, R::Daily, At({2023, 3, 1}, 9, 0, 0)},
        {"year end", At({2024, 12, 31}, 23, 0, 0), 30, R::Once, At({2025, 1, 1}, 0, 0, 30)},
        // 2024-12-20 is a Friday.
        {"Friday evening", At({2024, 12, 20}, 18, 0, 0), nine, R::Weekdays, At({2024, 12, 23}, 9, 0, 0)},
        {"Friday morning", At({2024, 12, 20}, 8, 0, 0), nine, R::Weekdays, At({2024, 12, 20}, 9, 0, 0)},
        {"Saturday", At({2024, 12, 21}, 8, 0, 0), nine, R::Weekdays, At({2024, 12, 23}, 9, 0, 0)},
        {"Sunday", At({2024, 12, 22}, 23, 0, 0), nine, R::Weekdays, At({2024, 12, 23}, 9, 0, 0)},
        {"daily on Saturday", At({2024, 12, 21}, 8, 0, 0), nine, R::Daily, At({2024, 12, 21}, 9, 0, 0)},
        {"weekend across the year", At({2027, 12, 31}, 10, 0, 0), nine, R::Weekdays, At({2028, 1, 3}, 9, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NextStart(c.now, c.time, c.repeat), c.next) << c.what;
}

TEST(ScheduleRules, MomentsAroundTheStart) {
    const double due = At({2024, 12, 19}, 9, 0, 0);
    // The last argument is the lead in seconds: with 2, a moment 2.5 s early waits and one exactly
    // 2 s early is due.
    EXPECT_EQ(JudgeMoment(due - 2.5, due, 2), ScheduleMoment::Wait);
    EXPECT_EQ(JudgeMoment(due - 2, due, 2), ScheduleMoment::Due);
    // Lateness of 60 s is still due, 60.5 s is missed.
    EXPECT_EQ(JudgeMoment(due + 60, due, 2), ScheduleMoment::Due);
    EXPECT_EQ(JudgeMoment(due + 60.5, due, 2), ScheduleMoment::Missed);
    EXPECT_EQ(JudgeMoment(due + 86400, due, 2), ScheduleMoment::Missed);
}

TEST(ScheduleRules, Texts) {
    // The fraction is cut, not rounded: 7.75 s reads 07.
    const double due = At({2024, 12, 19}, 9, 5, 7.75);
    EXPECT_EQ(NextStartText(due), "定时启动：12-19 09:05:07");
    EXPECT_EQ(MissedStartText(due), "错过了 09:05:07 的定时启动（电脑休眠或关机）");
    EXPECT_EQ(BusyStartText(due), "程序正忙，跳过了 09:05:07 的定时启动");
    EXPECT_EQ(DateTimeText(At({2025, 1, 1}, 0, 0, 0)), "01-01 00:00:00");
}

}  // namespace
}  // namespace klikzo
