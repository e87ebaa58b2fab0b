/*
 * Does the arithmetic and wording of scheduled starts on local seconds passed in; it reads no
 * clock itself. ParseClockTime gives seconds since midnight, which NextStart joins with a day to
 * make the due moment. JudgeMoment compares that moment with the present, and the text functions
 * format it. A day is a whole multiple of 86400 local seconds.
 */
#include "session/rules/schedule_rules.h"

#include <cmath>
#include <cstdio>

#include "platform/ascii.h"
#include "platform/civil_date.h"

namespace klikzo {

namespace {

constexpr double kDay = 86400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two digits at `at`, below `limit`.
std::optional<int> TwoDigits(const std::string& text, size_t at, int limit) {
    // The length is tested first, so both reads stay inside the text.
    if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return std::nullopt;
    const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return value < limit ? std::optional<int>(value) : std::nullopt;
}

// A bare cast would round toward zero; with floor, one second before day 0 falls on day -1.
long long DayOf(double localSeconds) { return static_cast<long long>(std::floor(localSeconds / kDay)); }

bool IsWeekend(long long day) {
    const int weekday = platform::WeekdayOfDays(day);
    return weekday == 0 || weekday == 6;
}

}  // namespace

std::optional<int> ParseClockTime(const std::string& typed) {
    const std::string text = platform::TrimAsciiBlanks(typed);
    // Seven characters leave room for one hour digit (9:00:00). Any other length is taken as two
    // digits and must then come to eight.
    const size_t hourDigits = text.size() == 7 ? 1 : 2;
    if (text.size() != hourDigits + 6) return std::nullopt;
    int hour = 0;
    for (size_t i = 0; i < hourDigits; ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        hour = hour * 10 + (text[i] - '0');
    }
    if (hour > 23 || text[hourDigits] != ':' || text[hourDigits + 3] != ':') return std::nullopt;
    const auto minute = TwoDigits(text, hourDigits + 1, 60);
    const auto second = TwoDigits(text, hourDigits + 4, 60);
    if (!minute || !second) return std::nullopt;
    return hour * 3600 + *minute * 60 + *second;
}

std::optional<ScheduleRepeat> ParseScheduleRepeat(const std::string& text) {
    if (text == "once") return ScheduleRepeat::Once;
    if (text == "daily") return ScheduleRepeat::Daily;
    if (text == "weekdays") return ScheduleRepeat::Weekdays;
    return std::nullopt;
}

double NextStart(double localNow, int timeOfDay, ScheduleRepeat repeat) {
    long long day = DayOf(localNow);
    // Strictly earlier, so a start due at this very moment is still today's. At 10:00:00, a time
    // of 09:00:00 moves to tomorrow.
    if (static_cast<double>(day) * kDay + timeOfDay < localNow) ++day;
    // Done after the step to the next day, so a time already past on Friday goes to Monday. Once
    // and Daily give the same moment here.
    if (repeat == ScheduleRepeat::Weekdays) {
        while (IsWeekend(day)) ++day;
    }
    return static_cast<double>(day) * kDay + timeOfDay;
}

ScheduleMoment JudgeMoment(double localNow, double due, double ahead) {
    // `ahead` shortens only the wait; lateness counts from `due` itself. With `ahead` 2, a start
    // is Due from 2 seconds before to exactly 60 seconds after.
    if (localNow < due - ahead) return ScheduleMoment::Wait;
    return localNow - due > kMissedAfterSeconds ? ScheduleMoment::Missed : ScheduleMoment::Due;
}

std::string ClockTimeText(double localSeconds) {
    const long long day = DayOf(localSeconds);
    const int second = static_cast<int>(std::floor(localSeconds - static_cast<double>(day) * kDay));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
    return text;
}

std::string DateTimeText(double localSeconds) {
    const platform::CivilDate date = platform::CivilFromDays(DayOf(localSeconds));
    char text[8];
    // The remainders bound the width: even "-99--99" fits the eight bytes with its terminator.
    std::snprintf(text, sizeof text, "%02d-%02d", date.month % 100, date.day % 100);
    return std::string(text) + " " + ClockTimeText(localSeconds);
}

std::string NextStartText(double due) { return "定时启动：" + DateTimeText(due); }

std::string MissedStartText(double due) {
    return "错过了 " + ClockTimeText(due) + " 的定时启动（电脑休眠或关机）";
}

std::string BusyStartText(double due) { return "程序正忙，跳过了 " + ClockTimeText(due) + " 的定时启动"; }

std::string RecordModeStartText(double due) {
    return "录制模式下不定时录制，跳过了 " + ClockTimeText(due) + " 的定时启动";
}

std::string BadScheduleTimeText(const std::string& text) {
    return "定时启动的时间无效：" + text + "（应为 00:00:00–23:59:59）";
}

std::string BadScheduleRepeatText(const std::string& text) {
    return "定时启动的重复方式无效：" + text + "（应为 once、daily 或 weekdays）";
}

std::string ScheduledStartBalloon(double due) { return ClockTimeText(due) + " 的定时启动已开始"; }

}  // namespace klikzo
