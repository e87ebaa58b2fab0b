#include <gtest/gtest.h>

#include <memory>

#include "platform/injection_marker.h"
#include "platform/win32_constants.h"
#include "session/rules/status_texts.h"
#include "session/session.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace win;
using namespace testing;

struct RunOptionsTest : SessionFixture {
    std::unique_ptr<Session> session;

    void TearDown() override {
        session.reset();
        for (const platform::PostedMessage& m : poster.Take()) Session::DropPayload(m.message, m.lParam);
    }
    Session& Start() {
        session = std::make_unique<Session>(services, view);
        view.recordings = &session->Recordings();
        session->Start(kWindow);
        session->OnShown();
        return *session;
    }
    bool Pump(std::uint32_t until = UM_JOB_DONE, int ms = 10000) {
        return SessionFixture::Pump(
            [this](const platform::PostedMessage& m) { session->OnAppMessage(m.message, m.wParam, m.lParam); },
            until, ms);
    }
    // The dialog confirmed with these options.
    void Confirm(const RunOptionFields& fields) {
        view.runOptionsAnswer = fields;
        session->EditRunOptions();
    }
    std::string Settings() { return files.files[folder.GetConfigPath()]; }
};

RunOptionFields Changed() {
    RunOptionFields fields;
    fields.stopOnMouseMove = true;
    fields.stopOnMouseMovePx = "40";
    fields.timeLimit = "0:00:10";
    fields.startDelay = "3";
    fields.scheduleOn = true;
    fields.scheduleTime = "21:30:00";
    fields.scheduleRepeat = "weekdays";
    fields.scheduleProfile = "挖矿";
    fields.minimiseToTray = true;
    return fields;
}

const char* const kNewKeys[] = {"\"stop_on_mouse_move\"", "\"stop_on_mouse_move_px\"", "\"time_limit\"",
                                "\"start_delay\"",        "\"schedule\"",              "\"schedule_time\"",
                                "\"schedule_repeat\"",    "\"schedule_profile\"",      "\"tray\""};

// The dialog shows what the settings hold; what it confirms is saved at once, each key only
// while it differs from its default, and it shows again after a restart. Cancelled, nothing changes.
TEST_F(RunOptionsTest, TheDialogShowsTheSettingsAndSavesWhatItConfirms) {
    Start();
    view.typed = {std::string("挖矿")};
    session->SaveProfileAs();
    view.runOptionsAnswer.reset();
    session->EditRunOptions();
    ASSERT_EQ(view.runOptionsShown.size(), 1u);
    EXPECT_EQ(view.runOptionsShown[0].timeLimit, "0");
    EXPECT_EQ(view.runOptionsProfiles, std::vector<std::string>{"挖矿"});
    Confirm(RunOptionFields{});
    for (const char* key : kNewKeys) EXPECT_EQ(Settings().find(key), std::string::npos) << key;

    Confirm(Changed());
    for (const char* key : kNewKeys) EXPECT_NE(Settings().find(key), std::string::npos) << key;
    EXPECT_NE(Settings().find("\"schedule_repeat\": \"weekdays\""), std::string::npos);
    // The page's options belong to the chosen profile too; the program's do not.
    const std::string profile = files.files[folder.GetProfilesFolder() + "/挖矿.json"];
    EXPECT_NE(profile.find("\"time_limit\": \"0:00:10\""), std::string::npos) << profile;
    EXPECT_EQ(profile.find("\"schedule_time\""), std::string::npos) << profile;

    ASSERT_TRUE(session->Shutdown());
    Start();
    session->EditRunOptions();
    const RunOptionFields& shown = view.runOptionsShown.back();
    const RunOptionFields changed = Changed();
    EXPECT_EQ(shown.stopOnMouseMove, changed.stopOnMouseMove);
    EXPECT_EQ(shown.stopOnMouseMovePx, changed.stopOnMouseMovePx);
    EXPECT_EQ(shown.timeLimit, changed.timeLimit);
    EXPECT_EQ(shown.startDelay, changed.startDelay);
    EXPECT_EQ(shown.scheduleOn, changed.scheduleOn);
    EXPECT_EQ(shown.scheduleTime, changed.scheduleTime);
    EXPECT_EQ(shown.scheduleRepeat, changed.scheduleRepeat);
    EXPECT_EQ(shown.scheduleProfile, changed.scheduleProfile);
    EXPECT_EQ(shown.minimiseToTray, changed.minimiseToTray);
}

// An option a run uses that cannot be used is named at the start, and nothing starts.
TEST_F(RunOptionsTest, ABadOptionIsNamedAtTheStartAndNothingStarts) {
    Start();
    RunOptionFields fields;
    fields.startDelay = "4000";
    Confirm(fields);
    session->RequestStart(PageId::Key);
    EXPECT_EQ(view.LastBox(), "延迟启动 必须是 0 到 3600 之间的整数");
    EXPECT_FALSE(session->Runs().Active());
    EXPECT_TRUE(desktop.Calls().empty());
}

// The user's mouse stops a run that watches for it, as the stop hotkey would, and the line says
// why; the run's own input and a move within the distance do not.
TEST_F(RunOptionsTest, AUserMouseMoveStopsTheRunAndSaysSo) {
    Start();
    RunOptionFields fields;
    fields.stopOnMouseMove = true;
    fields.stopOnMouseMovePx = "30";
    Confirm(fields);
    view.key = {"A", "0", "5"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump(UM_STATUS));
    hooks.Mouse(kWmMouseMove, {900, 900}, 0, kInjectionMarker);
    hooks.Mouse(kWmMouseMove, {20, 20});
    ASSERT_TRUE(Pump(0, 50));
    EXPECT_TRUE(session->Runs().EngineBusy());
    hooks.Mouse(kWmMouseMove, {40, 0});
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, kStatusMouseMoved);
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Stopped);

    // Idle, nothing watches; the next run ends in its own words.
    hooks.Mouse(kWmMouseMove, {800, 800});
    view.key = {"A", "2", "0"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（共 2 次）");
}

// The page's run keeps to the time limit and the delay of the options.
TEST_F(RunOptionsTest, APagesRunKeepsToTheTimeLimitAndTheDelay) {
    Start();
    RunOptionFields fields;
    fields.timeLimit = "0:00:01";
    Confirm(fields);
    view.key = {"A", "0", "50"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（到时）");
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Completed);

    fields.startDelay = "2";
    Confirm(fields);
    desktop.ClearCalls();
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump(UM_STATUS));
    EXPECT_EQ(view.LastStatus().text, "2 秒后开始…");
    session->RequestStop();
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已取消");
    EXPECT_TRUE(desktop.Calls().empty());
}

}  // namespace
}  // namespace klikzo
