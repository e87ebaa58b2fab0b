#include "session/session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/injection_marker.h"
#include "platform/owned_payload.h"
#include "platform/win32_constants.h"
#include "session/rules/hotkey_rules.h"
#include "session/rules/recording_names.h"
#include "session/rules/status_texts.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace win;
using namespace testing;
using platform::InputCall;
using Files = platform::FakeFileSystem;

SequenceStep KeyStep(const char* name) {
    SequenceStep step;
    step.kind = StepKind::Key;
    step.action = name;
    step.waitMs = 0;
    return step;
}

struct SessionTest : SessionFixture {
    std::unique_ptr<Session> session;

    void TearDown() override {
        session.reset();
        // What the window never handled is freed as it would free it.
        for (const platform::PostedMessage& m : poster.Take()) Session::DropPayload(m.message, m.lParam);
    }
    Session& Make() {
        session = std::make_unique<Session>(services, view);
        view.recordings = &session->Recordings();
        return *session;
    }
    Session& Start() {
        Make();
        session->Start(kWindow);
        session->OnShown();
        return *session;
    }
    bool Pump(std::uint32_t until = UM_JOB_DONE, int ms = 10000) {
        return SessionFixture::Pump(
            [this](const platform::PostedMessage& m) { session->OnAppMessage(m.message, m.wParam, m.lParam); },
            until, ms);
    }
};

// The page decides the job, the radios its mode; a whole run reports back.
TEST_F(SessionTest, EachPageStartsItsJobInTheChosenMode) {
    AddRecording("b.txt", kKeyB);
    struct Case {
        std::optional<PageId> page;
        InputMode mode;
        std::vector<InputCall::Kind> calls;
        std::uint32_t firstMessageOrFlag;
    };
    const Case cases[] = {
        {PageId::Mouse, InputMode::Office, {InputCall::Mouse, InputCall::Mouse}, kMouseEventRightDown},
        {PageId::Mouse, InputMode::Post, {InputCall::Post, InputCall::Post}, kWmRButtonDown},
        {PageId::Key, InputMode::Game, {InputCall::Keyboard, InputCall::Keyboard}, kKeyEventScanCode},
        {PageId::Key, InputMode::Office, {InputCall::Keyboard, InputCall::Keyboard}, 0},
        {PageId::Recording, InputMode::Office, {InputCall::Keyboard, InputCall::Keyboard}, 0},
        {PageId::Recording, InputMode::Post, {InputCall::Post, InputCall::Post}, kWmKeyDown},
        {PageId::Sequence, InputMode::Game, {InputCall::Keyboard, InputCall::Keyboard}, kKeyEventScanCode},
        {PageId::Sequence, InputMode::Post, {InputCall::Post, InputCall::Post}, kWmKeyDown},
        {std::nullopt, InputMode::Office, {InputCall::Keyboard, InputCall::Keyboard}, 0},  // the page that shows: key
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page ? static_cast<int>(*c.page) : -1) + " " + InputModeName(c.mode));
        desktop.ClearCalls();
        view.mode = c.mode;
        view.mouse = {"鼠标右键单击", "1", "0"};
        view.key = {"a", "1", "0"};
        view.rec = {"b.txt", "1", "0"};
        view.sequence.steps = {KeyStep("a")};
        session->RequestStart(c.page);
        EXPECT_TRUE(session->Runs().Active());
        ASSERT_TRUE(Pump());
        EXPECT_FALSE(session->Runs().Active());
        EXPECT_TRUE(view.startButtonsEnabled);
        EXPECT_EQ(view.LastStatus().text, "已完成（共 1 次）");
        const auto calls = desktop.Calls();
        EXPECT_EQ(CallKinds(), c.calls);
        if (calls.empty()) continue;
        if (calls[0].kind == InputCall::Post) {
            EXPECT_EQ(calls[0].message, c.firstMessageOrFlag);
            EXPECT_EQ(calls[0].window, kTarget);
        } else if (calls[0].kind == InputCall::Mouse) {
            EXPECT_EQ(calls[0].mouse.flags, c.firstMessageOrFlag);
        } else {
            EXPECT_EQ(calls[0].key.flags, c.firstMessageOrFlag);
        }
    }
}

TEST_F(SessionTest, WhileAJobRunsStartsAndTriggersAreIgnoredAndAStopEndsIt) {
    AddRecording("b.txt", kKeyB);
    Start();
    view.key = {"A", "0", "20"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(session->Runs().Active());
    EXPECT_TRUE(view.timers.count(SessionTimer::AfterStart));
    session->OnTimer(SessionTimer::AfterStart);
    EXPECT_FALSE(view.startButtonsEnabled);
    session->RequestStart(PageId::Mouse);  // ignored: no box, no second job
    view.slots.files[0] = "b.txt";
    session->StartMacros();  // the macro page's button too
    EXPECT_FALSE(session->Macros().IsArmed());
    EXPECT_TRUE(view.boxes.empty());
    session->RequestStop();
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(session->Runs().Active());
    EXPECT_TRUE(view.startButtonsEnabled);
    EXPECT_EQ(view.LastStatus().text.rfind("已停止（共 ", 0), 0u);
    for (const InputCall& c : desktop.Calls()) EXPECT_EQ(c.key.vk, 0x41);

    // A stop at once after a start is not lost, before the engine has even begun.
    session->RequestStart(PageId::Key);
    session->RequestStop();
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text.rfind("已停止（共 ", 0), 0u);
}

TEST_F(SessionTest, ArmedMacrosPlayTheirRecordingOnceOnTheirTriggerAndAStartOnTheirPageRearmsThem) {
    AddRecording("b.txt", kKeyB);
    Start();
    view.page = PageId::Macro;
    view.slots.files[0] = "b.txt";
    view.slots.keys[3] = "B";
    view.slots.files[3] = "b.txt";
    session->RequestStart();
    EXPECT_TRUE(session->Macros().IsArmed());
    const size_t shown = view.statuses.size();
    session->RequestStart();
    EXPECT_EQ(view.statuses[shown].text, kStatusMacrosStopped);
    EXPECT_TRUE(session->Macros().IsArmed());

    hooks.Key(kWmKeyDown, 'B');
    ASSERT_TRUE(Pump());
    EXPECT_EQ(CallKinds(), (std::vector<InputCall::Kind>{InputCall::Keyboard, InputCall::Keyboard}));
    hooks.Mouse(kWmLButtonDown, {1, 1});
    ASSERT_TRUE(Pump());
    EXPECT_EQ(desktop.Calls().size(), 4u);

    // Starting anything else disarms them first.
    view.page = PageId::Key;
    view.key = {"A", "1", "0"};
    session->RequestStart();
    EXPECT_FALSE(session->Macros().IsArmed());
    ASSERT_TRUE(Pump());
    hooks.Key(kWmKeyDown, 'B');
    Pump(0, 50);
    EXPECT_EQ(desktop.Calls().size(), 6u);  // the key job's press and release, no replay
}

// Klikzo's own window lies at the top left, the probe beside it.
TEST_F(SessionTest, ArmedMacrosStaySaidAfterEachReplayAndAClickOnKlikzoFiresNone) {
    AddRecording("b.txt", kKeyB);
    desktop.AddWindow(kWindow, "#32770");
    desktop.windows[kWindow].area = {0, 0, 100, 100};
    desktop.windows[kWindow].ours = true;
    desktop.windows[kTarget].area = {100, 0, 400, 300};
    Start();
    view.slots.files[0] = "b.txt";
    view.slots.keys[3] = "B";
    view.slots.files[3] = "b.txt";
    session->StartMacros();
    ASSERT_TRUE(session->Macros().IsArmed());
    const struct {
        const char* what;
        std::optional<platform::Point> click;  // else the bound key
        bool refused;                          // the system refuses the replay's input
        std::string status;                    // empty: nothing plays
    } cases[] = {
        {"bound key", std::nullopt, false, "宏已启动 · 上次：已完成"},
        {"click on the probe", platform::Point{150, 50}, false, "宏已启动 · 上次：已完成"},
        {"click on no window", platform::Point{900, 900}, false, "宏已启动 · 上次：已完成"},
        {"click on Klikzo", platform::Point{50, 50}, false, ""},
        {"refused", std::nullopt, true,
         "宏已启动 · 上次：系统拦截了模拟输入（前台是以管理员身份运行的程序或安全桌面）："
         "请以管理员身份运行 Klikzo，或先切换到普通窗口"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.ClearCalls();
        desktop.refuseInput = c.refused;
        view.statuses.clear();
        if (c.click) {
            hooks.Mouse(kWmLButtonDown, *c.click);
        } else {
            hooks.Key(kWmKeyDown, 'B');
        }
        if (c.status.empty()) {
            Pump(0, 100);
            EXPECT_TRUE(desktop.Calls().empty());
            EXPECT_TRUE(view.statuses.empty());
            continue;
        }
        ASSERT_TRUE(Pump());
        EXPECT_EQ(view.LastStatus().text, c.status);
    }
    // Disarmed, a replay's end is told in the engine's own words again.
    desktop.refuseInput = false;
    view.page = PageId::Recording;
    view.rec = {"b.txt", "1", "0"};
    session->RequestStart();
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（共 1 次）");
}

// The macro page's stop ends a macro's replay too, letting go of what it holds, and its
// words stay the last; a page's run is not the macro page's to stop.
TEST_F(SessionTest, StoppingTheMacrosStopsTheirReplayAndReleasesWhatItHeld) {
    AddRecording("c.txt",
                 "{\"t\": 0, \"k\": \"key\", \"v\": \"DOWN\", \"vk\": 67, \"s\": 46}\n"
                 "{\"t\": 30, \"k\": \"key\", \"v\": \"UP\", \"vk\": 67, \"s\": 46}\n");
    Start();
    view.slots.keys[3] = "B";
    view.slots.files[3] = "c.txt";
    session->StartMacros();
    hooks.Key(kWmKeyDown, 'B');
    // The replay holds C down.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (desktop.Calls().empty() && std::chrono::steady_clock::now() < deadline) Pump(0, 1);
    ASSERT_EQ(desktop.Calls().size(), 1u);
    session->StopMacros();
    EXPECT_FALSE(session->Macros().IsArmed());
    ASSERT_TRUE(Pump());
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].key.vk, 67u);
    EXPECT_NE(calls[1].key.flags & kKeyEventKeyUp, 0u);
    EXPECT_EQ(view.LastStatus().text, kStatusMacrosStopped);

    view.key = {"A", "0", "20"};
    session->RequestStart(PageId::Key);
    session->StopMacros();
    EXPECT_TRUE(session->Runs().EngineBusy());
    session->RequestStop();
    ASSERT_TRUE(Pump());
}

TEST_F(SessionTest, ARecordingDisablesTheStartButtonsUntilItsStop) {
    Start();
    view.page = PageId::Recording;
    view.rec.recordMode = true;
    session->RequestStart();
    ASSERT_TRUE(session->Recording().IsRecording());
    EXPECT_FALSE(view.startButtonsEnabled);
    session->RequestStop();
    EXPECT_FALSE(session->Recording().IsRecording());
    EXPECT_TRUE(view.startButtonsEnabled);
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Completed);
}

// A --play of a second start, played by this one: answered once, with the exit code a
// --play of its own would end with.
TEST_F(SessionTest, APlayOfAnotherStartIsPlayedHereAndAnsweredOnce) {
    AddRecording("b.txt", kKeyB);
    Start();
    std::vector<std::pair<int, std::string>> answers;
    const auto answer = [&answers](int code, const std::string& reason) { answers.emplace_back(code, reason); };

    session->PlayForAnotherStart(PlayRequest{"b"}, answer);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(Pump());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(kPlayCompleted, std::string()));
    EXPECT_EQ(CallKinds(), (std::vector<InputCall::Kind>{InputCall::Keyboard, InputCall::Keyboard}));

    session->PlayForAnotherStart(PlayRequest{"missing"}, answer);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].first, kPlayNotStarted);
    EXPECT_NE(answers[1].second.find("missing.txt"), std::string::npos);
    EXPECT_TRUE(view.boxes.empty());

    // While anything runs it is not played; a stopped play answers 1, and so does the close.
    view.key = {"A", "0", "10"};
    session->RequestStart(PageId::Key);
    session->PlayForAnotherStart(PlayRequest{"b"}, answer);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], std::make_pair(kPlayNotStarted, std::string(kPlayBusy)));
    session->RequestStop();
    ASSERT_TRUE(Pump());
    session->PlayForAnotherStart(PlayRequest{"b", std::string("0")}, answer);
    session->RequestStop();
    ASSERT_TRUE(Pump());
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3].first, kPlayStopped);
    session->PlayForAnotherStart(PlayRequest{"b", std::string("0")}, answer);
    EXPECT_TRUE(session->Shutdown());
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[4].first, kPlayStopped);
}

// The machine goes to sleep: a run stops as the stop hotkey stops it, with what it
// held released, and says why; a recording goes on after the sleep, its clock stopped.
TEST_F(SessionTest, ASleepOfTheMachineStopsARunAndSaysWhy) {
    Start();
    view.key = {"A", "0", "10", "0", "200"};  // held 200 ms: the sleep comes while A is down
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump(0, 50));
    session->OnSuspend();
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(session->Runs().EngineBusy());
    EXPECT_EQ(view.LastStatus().text, kStatusStoppedForSleep);
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Stopped);
    int down = 0;
    for (const InputCall& c : desktop.Calls()) down += (c.key.flags & kKeyEventKeyUp) ? -1 : 1;
    EXPECT_EQ(down, 0);
    session->OnResume();

    // The next run ends in its own words.
    view.key = {"A", "2", "0"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（共 2 次）");

    view.page = PageId::Recording;
    view.rec = {"", "1", "0", true};
    session->RequestStart();
    ASSERT_TRUE(session->Recording().IsRecording());
    session->OnSuspend();
    EXPECT_TRUE(session->Recording().IsRecording());
    session->OnResume();
}

// Logoff or shutdown: Windows asks first, and a recording in progress is saved then.
TEST_F(SessionTest, TheEndOfTheUsersSessionSavesARecordingInProgress) {
    Start();
    view.page = PageId::Recording;
    view.rec = {"r.txt", "1", "0", true};
    files.files[kFolder + std::string("r.txt")] = "";
    session->RequestStart();
    ASSERT_TRUE(session->Recording().IsRecording());
    hooks.Key(kWmKeyDown, 0x41);
    hooks.Key(kWmKeyUp, 0x41);
    session->OnSessionEnding();
    EXPECT_FALSE(session->Recording().IsRecording());
    EXPECT_TRUE(view.startButtonsEnabled);
    EXPECT_NE(Recording("r.txt").find("\"vk\": 65"), std::string::npos);
    EXPECT_TRUE(session->Shutdown());
}

// Each box and the name dialog run a message loop of their own: a start hotkey, a
// bound key or a double click in the recording list that arrives meanwhile must not
// act, wherever the box comes from.
TEST_F(SessionTest, NothingStartsWhileABoxOrTheNameDialogIsOpen) {
    AddRecording("b.txt", kKeyB);
    struct Case {
        const char* box;
        std::function<void(FakeView&, Files&)> fields;
        std::function<void(Session&)> act;
    };
    const auto start = [](PageId page) { return [page](Session& s) { s.RequestStart(page); }; };
    const auto none = [](FakeView&, Files&) {};
    const Case cases[] = {
        {"mouse count", [](FakeView& v, Files&) { v.mouse.count = "x"; }, start(PageId::Mouse)},
        {"key name", [](FakeView& v, Files&) { v.key.key = "NOPE"; }, start(PageId::Key)},
        {"key delay", [](FakeView& v, Files&) { v.key.delay = "-1"; }, start(PageId::Key)},
        {"no recording chosen", [](FakeView& v, Files&) { v.rec.selected = ""; }, start(PageId::Recording)},
        {"empty recording", [](FakeView& v, Files&) { v.rec.selected = "gone.txt"; }, start(PageId::Recording)},
        {"replay count", [](FakeView& v, Files&) { v.rec.loop = "?"; }, start(PageId::Recording)},
        {"no macros", [](FakeView& v, Files&) { v.slots = MacroSlotFields{}; }, start(PageId::Macro)},
        {"no macros (page button)", [](FakeView& v, Files&) { v.slots = MacroSlotFields{}; },
         [](Session& s) { s.StartMacros(); }},
        {"recording cannot begin",
         [](FakeView& v, Files& f) {
             v.rec = {"", "1", "0", true};
             f.readOnlyFolders.insert("/app/recordings");
         },
         start(PageId::Recording)},
        {"recording saved elsewhere",
         [](FakeView& v, Files& f) {
             v.rec.recordMode = true;
             f.lockedFiles.insert(std::string(kFolder) + "b.txt");
         },
         [](Session& s) {
             s.RequestStart(PageId::Recording);
             s.RequestStop();
         }},
        {"recording saved nowhere",
         [](FakeView& v, Files& f) {
             v.rec.recordMode = true;
             f.failWrites = true;
         },
         [](Session& s) {
             s.RequestStart(PageId::Recording);
             s.RequestStop();
         }},
        {"new name", none, [](Session& s) { s.NewRecording(); }},
        {"rename", none, [](Session& s) { s.RenameRecording(); }},
        {"rename without a choice", [](FakeView& v, Files&) { v.rec.selected = ""; },
         [](Session& s) { s.RenameRecording(); }},
        {"delete confirmation", none, [](Session& s) { s.DeleteRecording(); }},
        {"bind", none, [](Session& s) { s.BindRecording(); }},
        {"hotkeys saved", none, [](Session& s) { s.OnSaveHotkeys(); }},
        {"hotkeys not keys", [](FakeView& v, Files&) { v.hotkeys = {"XX", "F9"}; },
         [](Session& s) { s.OnSaveHotkeys(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        files.files.erase(std::string(kFolder) + "c.txt");
        AddRecording("b.txt", kKeyB);
        view = FakeView{};
        files.readOnlyFolders.clear();
        files.lockedFiles.clear();
        files.failWrites = false;
        Start();
        // Armed, on the recording page, with a recording chosen: F8 would play it, B
        // would play it, and so would a double click in the list.
        view.slots.keys[3] = "B";
        view.slots.files[3] = "b.txt";
        session->StartMacros();
        ASSERT_TRUE(session->Macros().IsArmed());
        view.page = PageId::Recording;
        view.rec = {"b.txt", "1", "0"};
        view.answerYes = false;
        view.typed = {std::optional<std::string>("c")};
        c.fields(view, files);
        int boxes = 0;
        bool acted = false;
        view.whileBoxOpen = [&] {
            ++boxes;
            EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::Consume);  // F8
            hooks.Key(kWmKeyDown, 'B');
            Pump(0, 5);
            session->RequestStart(PageId::Recording);  // the list's double click
            acted = acted || session->Runs().Busy() || !desktop.Calls().empty() ||
                    session->Recording().IsRecording();
        };
        const bool wasRecording = session->Recording().IsRecording();
        c.act(*session);
        view.whileBoxOpen = nullptr;
        EXPECT_GE(boxes, 1);
        EXPECT_FALSE(acted);
        EXPECT_FALSE(session->Runs().Busy());
        EXPECT_TRUE(desktop.Calls().empty());
        EXPECT_EQ(session->Recording().IsRecording(), wasRecording);
        session->RequestStop();
        session.reset();
        for (const platform::PostedMessage& m : poster.Take()) Session::DropPayload(m.message, m.lParam);
    }

    // Without a box the same key plays: the gate, not the set-up, held it back.
    view = FakeView{};
    files.failWrites = false;
    Start();
    view.slots.keys[3] = "B";
    view.slots.files[3] = "b.txt";
    session->StartMacros();
    hooks.Key(kWmKeyDown, 'B');
    ASSERT_TRUE(Pump());
    EXPECT_EQ(desktop.Calls().size(), 2u);
}

// Once the close has begun nothing starts, not even from inside a box the close shows.
TEST_F(SessionTest, NothingStartsOnceTheCloseHasBegun) {
    AddRecording("b.txt", kKeyB);
    Start();
    view.slots.keys[3] = "B";
    view.slots.files[3] = "b.txt";
    view.page = PageId::Recording;
    view.rec = {"", "1", "0", true};
    session->RequestStart();  // a recording, which the close saves
    ASSERT_TRUE(session->Recording().IsRecording());
    files.failWrites = true;  // so that the close shows a box
    view.rec = {"b.txt", "1", "0", false};
    int boxes = 0;
    view.whileBoxOpen = [&] {
        ++boxes;
        session->RequestStart(PageId::Recording);
        session->StartMacros();
        session->OnAppMessage(UM_HOTKEY_START, 0, 0);
        EXPECT_FALSE(session->Shutdown());  // a second close while the first shows its box
    };
    EXPECT_TRUE(session->Shutdown());
    EXPECT_EQ(boxes, 1);
    view.whileBoxOpen = nullptr;
    session->RequestStart(PageId::Recording);
    EXPECT_FALSE(session->Runs().Busy());
    EXPECT_FALSE(session->Macros().IsArmed());
    EXPECT_FALSE(session->Recording().IsRecording());
    EXPECT_TRUE(desktop.Calls().empty());
}

// The window shows before the hooks are in, the engine thread started and the
// leftovers swept; only then.
TEST_F(SessionTest, HooksEngineAndHousekeepingWaitForTheWindowToShow) {
    files.folders.erase("/app/recordings");
    const std::string leftover = "/app/clicker_config.json.~4194305_0.tmp";  // above any pid
    files.files[leftover] = "{";
    const std::string profileLeftover = "/app/profiles/挖矿.json.~4194305_0.tmp";
    files.folders.insert("/app/profiles");
    files.files[profileLeftover] = "{";
    Make();
    session->Start(kWindow);
    EXPECT_EQ(view.key.key, "D");  // the fields show already
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::PassOn);
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_TRUE(files.files.count(leftover));
    EXPECT_EQ(engineThreadsStarted, 0);

    session->OnShown();
    EXPECT_EQ(engineThreadsStarted, 1);
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::Consume);
    EXPECT_EQ(view.LastStatus().text, kStatusIdle);
    EXPECT_FALSE(files.files.count(leftover));
    EXPECT_FALSE(files.files.count(profileLeftover));
    EXPECT_TRUE(files.folders.count("/app/recordings"));
    // A scan-code table of every key, made once, on the engine thread.
    while (desktop.scanCodeLookups < 256) std::this_thread::yield();
    view.key = {"A", "1", "0"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(desktop.scanCodeLookups, 256);
    EXPECT_EQ(engineThreadsStarted, 1);
}

// Idle, nothing of ours goes out and the watchdog would wake the window for nothing.
TEST_F(SessionTest, TheHookWatchdogWatchesWhileOurInputGoesOutAndStopsOnceItHasJudgedIt) {
    Start();
    EXPECT_FALSE(view.timers.count(SessionTimer::HookWatchdog));
    view.key = {"A", "3", "0"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump());
    // Over before the first check, and still judged: the fake hooks saw none of the six events.
    ASSERT_TRUE(view.timers.count(SessionTimer::HookWatchdog));
    const int installs = hooks.installs;
    session->OnTimer(SessionTimer::HookWatchdog);
    session->OnTimer(SessionTimer::HookWatchdog);
    EXPECT_GT(hooks.installs, installs);
    EXPECT_NE(files.files["/app/clicker.log"].find("全局钩子被系统移除，已重新安装"), std::string::npos);
    EXPECT_TRUE(view.timers.count(SessionTimer::HookWatchdog));
    session->OnTimer(SessionTimer::HookWatchdog);
    EXPECT_FALSE(view.timers.count(SessionTimer::HookWatchdog));

    // A run that sends on keeps it going.
    view.key = {"A", "0", "20"};
    session->RequestStart(PageId::Key);
    session->OnTimer(SessionTimer::AfterStart);
    EXPECT_TRUE(view.timers.count(SessionTimer::HookWatchdog));
    session->OnTimer(SessionTimer::HookWatchdog);
    EXPECT_TRUE(view.timers.count(SessionTimer::HookWatchdog));
    session->RequestStop();
    ASSERT_TRUE(Pump());
}

TEST_F(SessionTest, StartUpShowsTheSettingsAppliesTheirHotkeysAndSaysHowItWent) {
    files.files[folder.GetConfigPath()] = R"({"mode": "GAME", "hotkey_start": "F6", "hotkey_stop": "F7", "key_key": "Q"})";
    Start();
    EXPECT_EQ(view.mode, InputMode::Office);  // only "game" exactly shows as game
    EXPECT_EQ(view.hotkeys.start, "F6");
    EXPECT_EQ(view.key.key, "Q");
    EXPECT_EQ(view.LastStatus().text, kStatusIdle);
    EXPECT_FALSE(view.timers.count(SessionTimer::HookWatchdog));  // nothing of ours goes out yet
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x75), platform::HookAnswer::Consume);
    Pump(0, 10);

    FakeView broken;
    files.files[folder.GetConfigPath()] = "{,";
    Session second(services, broken);
    second.Start(kWindow);
    second.OnShown();
    EXPECT_EQ(broken.LastStatus().text.rfind("设置文件已损坏，已改名为 clicker_config.json.", 0), 0u);

    files.files[folder.GetConfigPath()] = "{,";
    platform::FakeHookSystem failing;
    failing.failMouse = true;
    SessionServices noHooks{files, failing, poster, folder, log, injector, desktop};
    FakeView unhooked;
    Session third(noHooks, unhooked);
    third.Start(kWindow);
    third.OnShown();
    EXPECT_EQ(unhooked.LastStatus().text, kStatusHooksFailed);
    EXPECT_EQ(unhooked.LastBox().rfind("设置文件", 0), 0u);  // the status line tells of the hooks already
}

TEST_F(SessionTest, ClosingStopsEverythingSavesAndWritesTheExitLine) {
    AddRecording("b.txt", kKeyB);
    Start();
    view.key = {"A", "0", "10"};
    session->RequestStart(PageId::Key);
    view.slots.files[0] = "b.txt";
    view.page = PageId::Recording;
    view.rec = {"r.txt", "1", "0", true};
    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(session->Shutdown());
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
    EXPECT_FALSE(session->Runs().EngineBusy());
    EXPECT_FALSE(hooks.KeyboardHookInstalled());
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"key_count\": \"0\""), std::string::npos);
    const std::string& logText = files.files["/app/clicker.log"];
    EXPECT_TRUE(std::regex_search(logText, std::regex("EXIT \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\r\n\r\n$")));
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

using namespace win;
using namespace testing;

// The pick button: the window gets out of the way, the next click anywhere is the point
// (the fields show it, the window comes back) and the status line names what is there.
TEST_F(SessionTest, APickedPointFillsTheFieldsAndEscCancels) {
    desktop.AddWindow(0x3000, "Notepad");
    desktop.windows[0x3000].title = "无标题 - 记事本";
    desktop.windows[0x3000].area = {0, 0, 500, 500};
    Start();
    session->PickPoint();
    EXPECT_TRUE(view.minimised);
    EXPECT_EQ(view.LastStatus().text, "请点击要连点的位置（Esc 或停止热键取消）");
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {120, 340}), platform::HookAnswer::Consume);
    hooks.Mouse(kWmLButtonUp, {120, 340});
    Pump(0, 20);
    EXPECT_FALSE(session->Picker().Picking());
    EXPECT_TRUE(view.mouse.fixedPoint);
    EXPECT_EQ(view.mouse.x + "," + view.mouse.y, "120,340");
    EXPECT_EQ(view.restores, 1);
    EXPECT_EQ(view.LastStatus().text, "已选定位置 (120, 340)：窗口「无标题 - 记事本」");

    session->PickPoint();
    hooks.Key(kWmKeyDown, kVkEscape);
    Pump(0, 20);
    EXPECT_FALSE(session->Picker().Picking());
    EXPECT_EQ(view.restores, 2);
    EXPECT_EQ(view.LastStatus().text, "已取消选择位置");
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {1, 1}), platform::HookAnswer::PassOn);
}

// 拾取添加: every left click until Esc or the stop hotkey adds a left click there, with the
// window under it; the clicks reach nobody, however fast they come, and the status line
// counts what was added.
TEST_F(SessionTest, PickingStepsAddsEveryClickUntilEscOrTheStopHotkey) {
    desktop.AddWindow(0x3000, "Notepad");
    desktop.windows[0x3000].area = {0, 0, 500, 500};
    desktop.AddWindow(0x4000, "Other");
    desktop.windows[0x4000].area = {600, 0, 900, 300};
    struct Click {
        platform::Point point;
        platform::WindowHandle window;
    };
    struct Case {
        const char* name;
        std::uint32_t endKey;
        std::vector<Click> clicks;
    };
    const Case cases[] = {
        {"Esc", kVkEscape, {{{120, 340}, 0x3000}, {{700, 100}, 0x4000}, {{1000, 900}, 0}}},
        {"the stop hotkey", 0x78, {{{650, 50}, 0x4000}}},
        {"nothing picked", kVkEscape, {}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.sequence.steps = {KeyStep("F5")};
        const int restores = view.restores;
        session->PickSteps();
        EXPECT_TRUE(view.minimised);
        EXPECT_EQ(view.LastStatus().text, "请依次点击要添加的位置（Esc 或停止热键结束）");
        for (const Click& click : c.clicks) {
            EXPECT_EQ(hooks.Mouse(kWmLButtonDown, click.point), platform::HookAnswer::Consume);
            EXPECT_EQ(hooks.Mouse(kWmLButtonUp, click.point), platform::HookAnswer::Consume);
        }
        Pump(0, 20);
        EXPECT_TRUE(session->Picker().Picking());
        EXPECT_EQ(hooks.Key(kWmKeyDown, c.endKey), platform::HookAnswer::Consume);
        hooks.Key(kWmKeyUp, c.endKey);
        Pump(0, 20);
        EXPECT_FALSE(session->Picker().Picking());
        EXPECT_EQ(view.restores, restores + 1);
        EXPECT_EQ(view.LastStatus().text, "已添加 " + std::to_string(c.clicks.size()) + " 步");
        ASSERT_EQ(view.sequence.steps.size(), c.clicks.size() + 1);
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            const SequenceStep& step = view.sequence.steps[i + 1];
            EXPECT_EQ(step.kind, StepKind::Mouse);
            EXPECT_EQ(step.action, "鼠标左键单击");
            EXPECT_EQ(step.point, std::optional<platform::Point>(c.clicks[i].point));
            EXPECT_EQ(step.pickedWindow, c.clicks[i].window);
        }
        EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {1, 1}), platform::HookAnswer::PassOn);
        EXPECT_EQ(hooks.Mouse(kWmLButtonUp, {1, 1}), platform::HookAnswer::PassOn);
    }
}

// The sequence page's steps and fields go to the settings file, only where they differ
// from the defaults, and come back; steps the file held that cannot be used are named on
// the status line.
TEST_F(SessionTest, TheSequenceIsKeptInTheSettingsAndSkippedStepsAreNamed) {
    struct Case {
        const char* file;
        std::string status;
        size_t steps;
        const char* loop;
    };
    const Case cases[] = {
        {R"({"sequence": [{"type": "key", "key": "F5"}, {"type": "nope"}, {"type": "text", "text": "你好"}],
             "seq_loop": "3"})",
         "连点序列第 2 步无法识别，已跳过", 2, "3"},
        {R"({"sequence": 5})", "连点序列无法识别，已跳过", 0, "1"},
        {R"({"seq_gap": "1000"})", kStatusIdle, 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        session.reset();
        view = FakeView{};
        files.files[folder.GetConfigPath()] = c.file;
        Start();
        EXPECT_EQ(view.LastStatus().text, c.status);
        EXPECT_EQ(view.sequence.steps.size(), c.steps);
        EXPECT_EQ(view.sequence.loop, c.loop);
    }

    // A first run writes nothing of the sequence; what the page holds then is written and read back.
    session.reset();
    view = FakeView{};
    files.files.erase(folder.GetConfigPath());
    Start();
    ASSERT_TRUE(session->Shutdown());
    const std::string firstRun = files.files[folder.GetConfigPath()];
    EXPECT_EQ(firstRun.find("seq"), std::string::npos) << firstRun;
    session.reset();
    view = FakeView{};
    Start();
    SequenceStep picked;
    picked.point = platform::Point{10, 20};
    picked.pickedWindow = kTarget;
    view.sequence = {{picked, KeyStep("ENTER")}, "0", "250", "5"};
    ASSERT_TRUE(session->Shutdown());
    session.reset();
    view = FakeView{};
    Start();
    picked.pickedWindow = 0;  // a handle means nothing once read back
    EXPECT_EQ(view.sequence.steps, (std::vector<SequenceStep>{picked, KeyStep("ENTER")}));
    EXPECT_EQ(view.sequence.loop + "/" + view.sequence.gap + "/" + view.sequence.jitter, "0/250/5");
}

// Hold-to-run: the box is in force at once and kept in the settings; a job then runs
// only while the start hotkey is held.
TEST_F(SessionTest, WithHoldToRunAJobRunsWhileTheStartHotkeyIsHeld) {
    Start();
    view.key = {"A", "0", "5"};
    view.holdToRun = true;
    session->OnHoldToRunChanged();
    hooks.Key(kWmKeyDown, 0x77);
    hooks.Key(kWmKeyDown, 0x77);
    ASSERT_TRUE(Pump(UM_STATUS));
    EXPECT_TRUE(session->Runs().Active());
    hooks.Key(kWmKeyUp, 0x77);
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(session->Runs().Active());
    EXPECT_EQ(view.LastStatus().text.rfind("已停止（共 ", 0), 0u);
    session->Shutdown();
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"hold_to_run\": true"), std::string::npos);
}

// Stored hotkeys pass the save button's checks; a pair that fails them gives way to
// F8 / F9, said on the status line and in the log. SHIFT answers to either side.
TEST_F(SessionTest, StoredHotkeysThatTheSaveButtonWouldRefuseGiveWayToF8AndF9) {
    struct Case {
        const char* start;
        const char* stop;
        bool fallsBack;
        std::uint32_t startVk, stopVk;  // as the hook reports them
    };
    const Case cases[] = {
        {"F8", "f8", true, 0x77, 0x78},       {"F8", "NOPE", true, 0x77, 0x78},
        {"SHIFT", "LSHIFT", true, 0x77, 0x78}, {"F10", "SHIFT", false, 0x79, 0xA1},
        {"ctrl", "F6", false, 0xA3, 0x75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.stop);
        session.reset();
        view = FakeView{};
        files.files.erase("/app/clicker.log");
        files.files[folder.GetConfigPath()] =
            std::string(R"({"hotkey_start": ")") + c.start + R"(", "hotkey_stop": ")" + c.stop + R"("})";
        Start();
        EXPECT_EQ(view.LastStatus().text, c.fallsBack ? kHotkeysFellBack : kStatusIdle);
        const std::string logged = files.files["/app/clicker.log"];
        EXPECT_EQ(logged.find(kHotkeysFellBack) != std::string::npos, c.fallsBack) << logged;
        if (c.fallsBack) {
            EXPECT_EQ(view.hotkeys.start + "/" + view.hotkeys.stop, "F8/F9");
        }
        poster.Take();
        EXPECT_EQ(hooks.Key(kWmKeyDown, c.stopVk), platform::HookAnswer::Consume);
        hooks.Key(kWmKeyUp, c.stopVk);
        EXPECT_EQ(hooks.Key(kWmKeyDown, c.startVk), platform::HookAnswer::Consume);
        hooks.Key(kWmKeyUp, c.startVk);
        std::vector<std::uint32_t> posted;
        for (const platform::PostedMessage& m : poster.Take()) posted.push_back(m.message);
        EXPECT_EQ(posted, (std::vector<std::uint32_t>{UM_HOTKEY_STOP, UM_HOTKEY_START}));
    }
}

// A save that failed is never reported as done: each place that saves the settings
// says so, with the file's path, in a box or beside the run's status.
TEST_F(SessionTest, ASaveOfTheSettingsThatFailedIsToldWhereverItHappens) {
    AddRecording("b.txt", kKeyB);
    Start();
    files.failWrites = true;
    const std::string notSaved = "保存设置失败：" + folder.GetConfigPath();
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* stillSaid;  // the news the box gives beside the failure
    };
    const Case cases[] = {
        {"save hotkeys",
         [&] {
             view.hotkeys = {"F10", "F11"};
             session->OnSaveHotkeys();
         },
         "热键已生效：F10 启动 / F11 停止"},
        {"bind",
         [&] {
             view.rec.selected = "b.txt";
             session->BindRecording();
         },
         "已在「键鼠宏」中绑定"},
        {"arm macros",
         [&] {
             view.slots.files[0] = "b.txt";
             session->RequestStart(PageId::Macro);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.boxes.clear();
        c.act();
        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_EQ(view.boxes[0].kind, BoxKind::Warning);
        EXPECT_NE(view.boxes[0].text.find(notSaved), std::string::npos) << view.boxes[0].text;
        EXPECT_NE(view.boxes[0].text.find(c.stillSaid), std::string::npos) << view.boxes[0].text;
    }
    session->RequestStart(PageId::Macro);  // disarms

    view.key = {"A", "1", "0"};
    session->RequestStart(PageId::Key);
    ASSERT_TRUE(Pump());
    bool told = false;
    for (const auto& status : view.statuses) told = told || status.text.find(notSaved) != std::string::npos;
    EXPECT_TRUE(told);
}

struct PlayTest : SessionTest {
    std::vector<std::string> console;

    Session& StartPlay(PlayRequest request) {
        services.console = [this](const std::string& text) { console.push_back(text); };
        session = std::make_unique<Session>(services, view, std::move(request));
        view.recordings = &session->Recordings();
        session->Start(kWindow);
        session->OnShown();
        return *session;
    }
    size_t ConfigWrites() { return files.CountCalls("WriteFileAtomic " + folder.GetConfigPath()); }
};

// --play: the recording plays as asked, the program then ends with 0, or 1 when the run
// was stopped; no setting is changed or saved on the way.
TEST_F(PlayTest, APlayRunEndsTheProgramWithHowItWent) {
    AddRecording("b.txt", kKeyB);
    files.files[folder.GetConfigPath()] = R"({"mode": "post", "rec_loop": "7"})";
    const std::string before = files.files[folder.GetConfigPath()];
    StartPlay({"b", std::string("2"), std::string("0"), std::string("4"), std::string("office")});
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（共 2 次）");
    EXPECT_EQ(desktop.Calls().size(), 4u);
    EXPECT_EQ(desktop.Calls()[0].kind, platform::InputCall::Keyboard);  // office, as asked
    EXPECT_EQ(view.rec.selected, "b.txt");  // the window shows what plays, and how
    EXPECT_EQ(view.mode, InputMode::Office);
    EXPECT_EQ(view.endedWith, std::optional<int>(0));
    EXPECT_TRUE(session->Shutdown());
    EXPECT_EQ(session->ExitCode(), 0);
    EXPECT_EQ(ConfigWrites(), 0u);
    EXPECT_EQ(files.files[folder.GetConfigPath()], before);
    EXPECT_TRUE(view.boxes.empty());

    // Until stopped; the start hotkey does nothing meanwhile, the stop hotkey stops it.
    session.reset();
    view = FakeView{};
    StartPlay({"b.txt", std::string("0"), std::string("10"), std::nullopt, std::nullopt});
    ASSERT_TRUE(Pump(UM_STATUS));
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::Consume);
    hooks.Key(kWmKeyDown, 0x78);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.endedWith, std::optional<int>(1));
    EXPECT_EQ(session->ExitCode(), 1);
}

// Nothing could start: the page's own texts, in the log and on the console, never in a
// box; the program ends with 2.
TEST_F(PlayTest, APlayThatCannotStartSaysWhyWithoutABoxAndEndsWithTwo) {
    AddRecording("b.txt", kKeyB);
    AddRecording("empty.txt", "");
    struct Case {
        PlayRequest request;
        const char* text;
    };
    const Case cases[] = {
        {{"missing"}, "找不到录制文件 missing.txt。"},
        {{"empty.txt"}, "录制文件 empty.txt 里没有内容。"},
        {{"../b"}, kUnsafeRecordingName},
        {{""}, kPlayWithoutName},
        {{"b", std::string("-1")}, "执行次数 必须是整数"},
        {{"b", std::nullopt, std::string("x")}, "每次间隔 必须是整数"},
        {{"b", std::nullopt, std::nullopt, std::string("1000")}, "回放速度 必须是 0.1 到 100 之间的数"},
        {{"b", std::nullopt, std::nullopt, std::nullopt, std::string("GAME")}, "模式 必须是 office、game 或 post"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        session.reset();
        view = FakeView{};
        console.clear();
        StartPlay(c.request);
        EXPECT_EQ(view.endedWith, std::optional<int>(2));
        EXPECT_EQ(session->ExitCode(), 2);
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_EQ(console, std::vector<std::string>{c.text});
        EXPECT_NE(files.files["/app/clicker.log"].find(std::string("--play: ") + c.text), std::string::npos);
        EXPECT_TRUE(desktop.Calls().empty());
    }
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

using namespace testing;

// --play varies as the page stored it: its jitter, and without --gap its gap range, the
// stored gap with its upper end; a --gap is that gap, fixed. Stored values that cannot be
// used are named as the page names them.
TEST_F(PlayTest, APlayRunVariesAsThePageStoredIt) {
    AddRecording("b.txt", kKeyB);
    struct Case {
        const char* settings;
        std::optional<std::string> gap;
        std::string said;  // empty: it plays
    };
    const Case cases[] = {
        {R"({"rec_jitter": "3"})", std::nullopt, ""},
        {R"({"rec_jitter": "3", "rec_gap_max": "2000"})", std::nullopt, ""},
        {R"({"rec_jitter": "3600001"})", std::nullopt, "随机浮动 必须是 0 到 3600000 之间的整数"},
        {R"({"rec_gap": "500", "rec_gap_max": "400"})", std::nullopt,
         "每次间隔上限 不能小于 每次间隔 500 毫秒（留空则间隔固定）"},
        {R"({"rec_gap": "500", "rec_gap_max": "400"})", std::string("2"), ""},
        {R"({"rec_gap": "0", "rec_gap_max": "x"})", std::nullopt, "每次间隔上限 必须是 0 到 2147483647 之间的整数"},
        {R"({"rec_gap": "0", "rec_gap_max": "3"})", std::nullopt, ""},
        // Without a range the gap is --play's own, as it always was, not the stored one.
        {R"({"rec_gap": "x"})", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        session.reset();
        view = FakeView{};
        console.clear();
        desktop.ClearCalls();
        files.files[folder.GetConfigPath()] = c.settings;
        StartPlay({"b", std::string("1"), c.gap});
        if (c.said.empty()) {
            ASSERT_TRUE(Pump());
        }
        EXPECT_EQ(view.endedWith, std::optional<int>(c.said.empty() ? 0 : 2));
        EXPECT_EQ(console, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_EQ(desktop.Calls().size(), c.said.empty() ? 2u : 0u);
    }
}

// Memory that runs out ends a --play run with 2, never a window left waiting: while
// the recording is read, and anywhere in the window's handlers once it plays.
TEST_F(PlayTest, AnAllocationThatFailsEndsAPlayRunWithTwo) {
    AddRecording("b.txt", kKeyB);
    files.readsRunOutOfMemory = true;
    StartPlay({"b"});
    EXPECT_EQ(view.endedWith, std::optional<int>(2));
    EXPECT_EQ(session->ExitCode(), 2);
    EXPECT_EQ(console, std::vector<std::string>{kPlayOutOfMemory});

    files.readsRunOutOfMemory = false;
    session.reset();
    view = FakeView{};
    StartPlay({"b", std::string("0"), std::string("10")});
    ASSERT_TRUE(Pump(UM_STATUS));
    session->OnOutOfMemory();
    EXPECT_EQ(view.endedWith, std::optional<int>(2));
    EXPECT_TRUE(session->Shutdown());
    EXPECT_EQ(session->ExitCode(), 2);
}

}  // namespace
}  // namespace klikzo
