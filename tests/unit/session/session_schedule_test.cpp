#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "session/session.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace testing;
using platform::TrayLook;

constexpr platform::CivilDate kThursday{2024, 12, 19};

// The session as the window drives it, with a settings file of the start at a set time and
// the tray, the local clock set by the test and the counter the engine's own.
struct SessionScheduleTest : SessionFixture {
    std::unique_ptr<Session> session;

    void TearDown() override {
        session.reset();
        for (const platform::PostedMessage& m : poster.Take()) Session::DropPayload(m.message, m.lParam);
    }
    Session& Start(const std::string& settingsJson) {
        files.files[folder.GetConfigPath()] = settingsJson;
        session = std::make_unique<Session>(services, view);
        view.recordings = &session->Recordings();
        session->Start(kWindow);
        session->OnShown();
        return *session;
    }
    void AtLocal(int hour, int minute, double second) {
        clock.SetLocal(kThursday, hour, minute, second);
        clock.now.counter = NowSeconds();
    }
    bool Pump(std::uint32_t until = UM_JOB_DONE) {
        return SessionFixture::Pump(
            [this](const platform::PostedMessage& m) { session->OnAppMessage(m.message, m.wParam, m.lParam); },
            until);
    }
};

constexpr char kDailyAtNineWithTray[] =
    R"({"schedule": true, "schedule_time": "09:00:00", "schedule_repeat": "daily", "tray": true})";

// The options dialog's 确定 arms the start it set at once, and turning it off there disarms it;
// the tray follows its box.
TEST_F(SessionScheduleTest, TheOptionsDialogArmsAndDisarmsTheStart) {
    AtLocal(8, 0, 0);
    Start("{}");
    EXPECT_EQ(view.LastStatus().text.find("定时启动"), std::string::npos);
    RunOptionFields options;
    options.scheduleOn = true;
    options.scheduleTime = "10:30:00";
    options.minimiseToTray = true;
    view.runOptionsAnswer = options;
    session->EditRunOptions();
    EXPECT_EQ(view.LastStatus().text, "定时启动：12-19 10:30:00");
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.look, TrayLook::Scheduled);
    options.scheduleOn = false;
    options.minimiseToTray = false;
    view.runOptionsAnswer = options;
    session->EditRunOptions();
    EXPECT_EQ(view.LastStatus().text.find("定时启动"), std::string::npos);
    EXPECT_FALSE(tray.shown);
}

// At the time, the key page's job runs (its presses reach the desktop), announced in a
// balloon at its start and its end; the status line and the tray tell the next start.
TEST_F(SessionScheduleTest, AtTheTimeTheShownPagesJobRuns) {
    AtLocal(8, 0, 0);
    view.page = PageId::Key;
    Start(kDailyAtNineWithTray);
    view.key = {"B", "2", "0"};  // as the user left the page, after the settings showed
    EXPECT_EQ(view.LastStatus().text, "定时启动：12-19 09:00:00");
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.look, TrayLook::Scheduled);
    EXPECT_EQ(view.timers[SessionTimer::Schedule], ScheduleControl::kLongestSleepMs);

    AtLocal(8, 59, 59.95);
    session->OnTimer(SessionTimer::Schedule);
    EXPECT_TRUE(session->Runs().Active());
    EXPECT_EQ(tray.look, TrayLook::Running);
    ASSERT_TRUE(Pump());
    std::vector<std::uint32_t> keys;
    for (const platform::InputCall& call : desktop.Calls()) {
        if (call.kind == platform::InputCall::Keyboard) keys.push_back(call.key.vk);
    }
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{0x42, 0x42, 0x42, 0x42})) << "two presses of B, each down and up";
    EXPECT_EQ(view.LastStatus().text.find("已完成"), 0u) << view.LastStatus().text;
    EXPECT_NE(view.LastStatus().text.find("；定时启动：12-20 09:00:00"), std::string::npos);
    EXPECT_EQ(tray.look, TrayLook::Scheduled);
    ASSERT_EQ(tray.balloons.size(), 2u);
    EXPECT_EQ(tray.balloons[0].text, "09:00:00 的定时启动已开始");
    EXPECT_EQ(tray.balloons[1].text.find("已完成"), 0u);

    // A start made with F8 tells no balloon.
    session->RequestStart();
    ASSERT_TRUE(Pump());
    EXPECT_EQ(tray.balloons.size(), 2u);
}

// A recording under way at the time: the start is skipped and said; the tray shows the
// recording, then the schedule again; at the close the icon goes.
TEST_F(SessionScheduleTest, ARecordingUnderWaySkipsTheStart) {
    AtLocal(8, 0, 0);
    Start(kDailyAtNineWithTray);
    view.page = PageId::Recording;
    view.rec.recordMode = true;
    view.rec.selected = "r.txt";
    session->RequestStart();
    ASSERT_TRUE(session->Recording().IsRecording());
    EXPECT_EQ(tray.look, TrayLook::Recording);

    AtLocal(8, 59, 59);
    session->OnTimer(SessionTimer::Schedule);
    EXPECT_EQ(view.LastStatus().text, "程序正忙，跳过了 09:00:00 的定时启动；定时启动：12-20 09:00:00");
    EXPECT_NE(files.files["/app/clicker.log"].find("程序正忙，跳过了 09:00:00 的定时启动"), std::string::npos);
    EXPECT_FALSE(session->Runs().Active());

    session->RequestStop();
    EXPECT_EQ(tray.look, TrayLook::Scheduled);
    EXPECT_TRUE(session->Shutdown());
    EXPECT_FALSE(tray.shown);
}

// The options applied anew keep one icon; armed macros look like a run.
TEST_F(SessionScheduleTest, ApplyingTheOptionsAgainKeepsOneIconAndTheIdleLine) {
    AtLocal(8, 0, 0);
    Start(R"({"tray": true})");
    EXPECT_EQ(view.LastStatus().text, "未执行");
    EXPECT_EQ(tray.look, TrayLook::Idle);
    EXPECT_FALSE(session->Schedule().Armed());
    AddRecording("b.txt", kKeyB);
    view.slots.keys[kFirstKeySlot] = "B";
    view.slots.files[kFirstKeySlot] = "b.txt";
    session->StartMacros();
    EXPECT_EQ(tray.look, TrayLook::Running);
    session->StopMacros();
    EXPECT_EQ(tray.look, TrayLook::Idle);
    session->ApplyRunOptions();
    EXPECT_EQ(tray.adds, 1);
    EXPECT_EQ(view.LastStatus().text, "未执行");
    EXPECT_TRUE(session->MinimisesToTray());
}

// A run from the command line arms nothing and shows no icon.
TEST_F(SessionScheduleTest, ARunFromTheCommandLineArmsNothing) {
    AtLocal(8, 0, 0);
    files.files[folder.GetConfigPath()] = kDailyAtNineWithTray;
    files.files[std::string(kFolder) + "b.txt"] = kKeyB;
    session = std::make_unique<Session>(services, view, PlayRequest{"b.txt"});
    session->Start(kWindow);
    session->OnShown();
    EXPECT_FALSE(session->Schedule().Armed());
    EXPECT_FALSE(tray.shown);
    Pump();
}

}  // namespace
}  // namespace klikzo
