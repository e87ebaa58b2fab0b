#pragma once

#include <optional>
#include <string>

namespace klikzo {

// Times here are local calendar seconds (platform/wall_clock.h): what the user's clock shows.

enum class ScheduleRepeat { Once, Daily, Weekdays };

// "HH:MM:SS" (the hour may have one digit, blanks around allowed), 00:00:00 to 23:59:59:
// seconds since midnight.
std::optional<int> ParseClockTime(const std::string& text);
// "once", "daily" or "weekdays".
std::optional<ScheduleRepeat> ParseScheduleRepeat(const std::string& text);

// The first start at `timeOfDay` not before `localNow`: today while it is still ahead, else
// the next day; working days only (Monday to Friday) for Weekdays.
double NextStart(double localNow, int timeOfDay, ScheduleRepeat repeat);

// A start more than this late is missed (the computer slept through it, or was off): skipped.
inline constexpr double kMissedAfterSeconds = 60;

// What the clock says of a start armed for `due` that is handed over `ahead` seconds early.
enum class ScheduleMoment { Wait, Due, Missed };
ScheduleMoment JudgeMoment(double localNow, double due, double ahead);

// "09:00:00" and "12-19 09:00:00".
std::string ClockTimeText(double localSeconds);
std::string DateTimeText(double localSeconds);

// The status line while idle: "定时启动：12-19 09:00:00".
std::string NextStartText(double due);
// "错过了 09:00:00 的定时启动（电脑休眠或关机）"
std::string MissedStartText(double due);
// "程序正忙，跳过了 09:00:00 的定时启动"
std::string BusyStartText(double due);
// "录制模式下不定时录制，跳过了 09:00:00 的定时启动"
std::string RecordModeStartText(double due);
// "定时启动的时间无效：9点（应为 00:00:00–23:59:59）"
std::string BadScheduleTimeText(const std::string& text);
// "定时启动的重复方式无效：often（应为 once、daily 或 weekdays）"
std::string BadScheduleRepeatText(const std::string& text);
// The balloons of a scheduled run.
inline constexpr char kScheduleBalloonTitle[] = "定时启动";
std::string ScheduledStartBalloon(double due);

}  // namespace klikzo
