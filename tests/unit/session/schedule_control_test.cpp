#include "session/schedule_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace testing;
using Outcome = ScheduleControl::Outcome;

// 2024-12-19 is a Thursday.
constexpr platform::CivilDate kThursday{2024, 12, 19}, kFriday{2024, 12, 20};

struct ScheduleControlTest : SessionFixture {
    struct Start {
        double startAt, due;
        std::string profile;
    };
    HookHub hookHub{hooks, poster, log};
    SettingsKeeper settings{services, view, hookHub};
    std::vector<Start> starts;
    Outcome answer = Outcome::Started;
    ScheduleControl schedule{services, view, settings, [this](double startAt, double due, const std::string& p) {
                                 starts.push_back({startAt, due, p});
                                 return answer;
                             }};

    // The settings file as the options dialog leaves it; the schedule armed from it.
    std::string Arm(const std::string& time, const std::string& repeat, const std::string& profile = "") {
        files.files[folder.GetConfigPath()] = R"({"schedule": true, "schedule_time": ")" + time +
                                              R"(", "schedule_repeat": ")" + repeat + R"(", "schedule_profile": ")" +
                                              profile + R"("})";
        settings.LoadAndShow();
        return schedule.Rearm();
    }
    double Local(platform::CivilDate date, int hour, int minute, double second) {
        platform::FakeWallClock at;
        at.SetLocal(date, hour, minute, second);
        return at.now.localSeconds;
    }
    // The window's timer fires at the clock's time.
    void TimerAt(platform::CivilDate date, int hour, int minute, double second) {
        const double local = Local(date, hour, minute, second);
        clock.Advance(local - clock.now.localSeconds);
        schedule.OnTimer();
    }
    std::string Log() { return files.files["/app/clicker.log"]; }
};

// Armed from the settings: the next start on the status line's note, and the window asleep
// until a little before it (a minute at most, so that a clock set or a sleep is noticed).
TEST_F(ScheduleControlTest, ArmsFromTheSettingsAndSleepsUntilShortlyBefore) {
    clock.SetLocal(kThursday, 8, 0, 0);
    EXPECT_EQ(Arm("09:00:00", "daily"), "");
    ASSERT_TRUE(schedule.Armed());
    EXPECT_DOUBLE_EQ(*schedule.Due(), Local(kThursday, 9, 0, 0));
    EXPECT_EQ(schedule.NextStartNote(), "定时启动：12-19 09:00:00");
    EXPECT_EQ(view.timers[SessionTimer::Schedule], ScheduleControl::kLongestSleepMs);

    TimerAt(kThursday, 8, 59, 50);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(view.timers[SessionTimer::Schedule], 8000u);  // 2 s ahead of the start
}

// What cannot be used is named, and nothing is armed; off is off.
TEST_F(ScheduleControlTest, SettingsThatCannotBeUsedArmNothing) {
    clock.SetLocal(kThursday, 8, 0, 0);
    EXPECT_EQ(Arm("25:00:00", "daily"), "定时启动的时间无效：25:00:00（应为 00:00:00–23:59:59）");
    EXPECT_FALSE(schedule.Armed());
    EXPECT_EQ(Arm("09:00:00", "monthly"), "定时启动的重复方式无效：monthly（应为 once、daily 或 weekdays）");
    EXPECT_FALSE(schedule.Armed());
    files.files[folder.GetConfigPath()] = R"({"schedule_time": "09:00:00"})";
    settings.LoadAndShow();
    EXPECT_EQ(schedule.Rearm(), "");
    EXPECT_FALSE(schedule.Armed());
    EXPECT_EQ(view.timers.count(SessionTimer::Schedule), 0u);
}

// The job is handed over with its first step due at the counter time of the start, however
// early or late the coarse timer woke the window; the profile named goes with it.
TEST_F(ScheduleControlTest, HandsOverDueAtTheExactCounterTimeOfTheStart) {
    int day = 1;
    for (const double early : {2.0, 1.25, 0.0, -0.5, -59.0}) {
        const platform::CivilDate today{2024, 12, ++day}, tomorrow{2024, 12, day + 1};
        starts.clear();
        clock.now.counter = 5000;
        clock.SetLocal(today, 8, 0, 0);
        Arm("09:00:00", "daily", "挖矿");
        TimerAt(today, 9, 0, -early);
        ASSERT_EQ(starts.size(), 1u) << early;
        // The local times are large numbers: their difference is exact to a microsecond.
        EXPECT_NEAR(starts[0].startAt, clock.now.counter + early, 1e-6) << early;
        EXPECT_DOUBLE_EQ(starts[0].due, Local(today, 9, 0, 0));
        EXPECT_EQ(starts[0].profile, "挖矿");
        EXPECT_DOUBLE_EQ(*schedule.Due(), Local(tomorrow, 9, 0, 0)) << "the next, armed";
    }
}

// "once" turns itself off after its start, saved; "weekdays" goes on from Friday to Monday.
TEST_F(ScheduleControlTest, OnceTurnsItselfOffAndWeekdaysSkipTheWeekend) {
    clock.SetLocal(kThursday, 8, 0, 0);
    Arm("09:00:00", "once");
    TimerAt(kThursday, 8, 59, 59);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_FALSE(schedule.Armed());
    EXPECT_FALSE(settings.Document().GetBool(Setting::ScheduleOn));
    EXPECT_EQ(files.files[folder.GetConfigPath()].find("\"schedule\": true"), std::string::npos);
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"schedule_time\": \"09:00:00\""), std::string::npos)
        << "the time is kept for the next time it is turned on";

    Arm("09:00:00", "weekdays");
    TimerAt(kFriday, 8, 59, 59);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_DOUBLE_EQ(*schedule.Due(), Local({2024, 12, 23}, 9, 0, 0));
    EXPECT_EQ(schedule.NextStartNote(), "定时启动：12-23 09:00:00");
}

// The computer slept through the start: skipped, logged, said once beside the next one.
TEST_F(ScheduleControlTest, AMissedStartIsSkippedLoggedAndToldOnce) {
    clock.SetLocal(kThursday, 8, 0, 0);
    Arm("09:00:00", "daily");
    TimerAt(kThursday, 9, 1, 0.5);
    EXPECT_TRUE(starts.empty());
    EXPECT_NE(Log().find("错过了 09:00:00 的定时启动（电脑休眠或关机）"), std::string::npos);
    ASSERT_FALSE(view.statuses.empty());
    EXPECT_EQ(view.LastStatus().text, "错过了 09:00:00 的定时启动（电脑休眠或关机）；定时启动：12-20 09:00:00");
    const size_t told = view.statuses.size();
    TimerAt(kThursday, 9, 2, 0);
    TimerAt(kThursday, 12, 0, 0);
    EXPECT_EQ(view.statuses.size(), told) << "told once";
    TimerAt(kFriday, 8, 59, 59);
    EXPECT_EQ(starts.size(), 1u) << "the next one starts";

    // Slept for days: one start skipped and told, the next ahead armed; "once" turns off.
    Arm("09:00:00", "once");
    TimerAt({2024, 12, 23}, 10, 0, 0);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_FALSE(schedule.Armed());
    EXPECT_EQ(view.LastStatus().text, "错过了 09:00:00 的定时启动（电脑休眠或关机）");
    EXPECT_FALSE(settings.Document().GetBool(Setting::ScheduleOn));
}

// The clock set back after a start (by hand, or summer time ending) never starts the same
// time again; set back before one, the start nearest ahead is made, not skipped.
TEST_F(ScheduleControlTest, AClockSetBackNeitherStartsTwiceNorSkips) {
    clock.SetLocal(kThursday, 8, 0, 0);
    Arm("09:00:00", "daily");
    TimerAt(kThursday, 8, 59, 59);
    ASSERT_EQ(starts.size(), 1u);
    clock.SetLocal(kThursday, 8, 0, 0);  // an hour back, the counter goes on
    schedule.OnTimer();
    TimerAt(kThursday, 8, 59, 59);
    TimerAt(kThursday, 9, 0, 30);
    EXPECT_EQ(starts.size(), 1u) << "09:00 today is made already";
    EXPECT_DOUBLE_EQ(*schedule.Due(), Local(kFriday, 9, 0, 0));
    // Set back while a start is ahead: it stays ahead and is made.
    clock.SetLocal(kFriday, 10, 0, 0);
    Arm("10:30:00", "daily");
    TimerAt(kFriday, 10, 29, 0);
    clock.SetLocal(kFriday, 10, 20, 0);
    schedule.OnTimer();
    EXPECT_DOUBLE_EQ(*schedule.Due(), Local(kFriday, 10, 30, 0)) << "still ahead";
    TimerAt(kFriday, 10, 29, 59);
    EXPECT_EQ(starts.size(), 2u);
    // Armed for tomorrow, with no start made today: a clock set back before today's time finds it.
    clock.SetLocal({2024, 12, 23}, 12, 0, 0);
    Arm("11:00:00", "daily");
    EXPECT_DOUBLE_EQ(*schedule.Due(), Local({2024, 12, 24}, 11, 0, 0));
    clock.SetLocal({2024, 12, 23}, 10, 0, 0);
    schedule.OnTimer();
    EXPECT_DOUBLE_EQ(*schedule.Due(), Local({2024, 12, 23}, 11, 0, 0));
}

// A start that finds the program busy (a run, a recording, a box) is skipped, logged and
// told; the next is armed. One the session could not start is logged.
TEST_F(ScheduleControlTest, ABusyProgramSkipsTheStart) {
    clock.SetLocal(kThursday, 8, 0, 0);
    Arm("09:00:00", "daily");
    answer = Outcome::Busy;
    TimerAt(kThursday, 8, 59, 59);
    EXPECT_NE(Log().find("程序正忙，跳过了 09:00:00 的定时启动"), std::string::npos);
    EXPECT_EQ(view.LastStatus().text, "程序正忙，跳过了 09:00:00 的定时启动；定时启动：12-20 09:00:00");
    EXPECT_DOUBLE_EQ(*schedule.Due(), Local(kFriday, 9, 0, 0));
    answer = Outcome::Refused;
    TimerAt(kFriday, 8, 59, 59);
    EXPECT_NE(Log().find("定时启动未能开始：09:00:00"), std::string::npos);
}

}  // namespace
}  // namespace klikzo
