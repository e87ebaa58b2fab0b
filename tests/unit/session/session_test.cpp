#include "session/session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "fake_view.h"
#include "platform/app_messages.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_hook_system.h"
#include "platform/fake/fake_input_system.h"
#include "platform/fake/fake_message_poster.h"
#include "platform/injection_marker.h"
#include "platform/win32_constants.h"
#include "session/rules/hotkey_rules.h"
#include "session/rules/status_texts.h"

namespace klikzo {
namespace {

using namespace win;
using platform::InputCall;
using testing::FakeView;

constexpr platform::WindowHandle kWindow = 0x1000, kTarget = 0x2000;
constexpr char kFolder[] = "/app/recordings/";
const std::string kKeyB = "{\"t\": 0, \"k\": \"key\", \"v\": \"DOWN\", \"vk\": 66, \"s\": 48}\n"
                          "{\"t\": 0.001, \"k\": \"key\", \"v\": \"UP\", \"vk\": 66, \"s\": 48}\n";

struct SessionTest : ::testing::Test {
    platform::FakeFileSystem files;
    platform::FakeHookSystem hooks;
    platform::FakeMessagePoster poster;
    platform::FakeInputSystem desktop;
    DataFolder folder{files};
    Log log{files, folder};
    InputInjector injector{desktop};
    SessionServices services{files, hooks, poster, folder, log, injector};
    FakeView view;
    std::unique_ptr<Session> session;

    void SetUp() override {
        desktop.AddWindow(kTarget, "Probe");
        desktop.foreground = kTarget;
        files.folders.insert("/app/recordings");
    }
    void TearDown() override {
        if (session) session->runner.Stop();
        // What the window never handled is freed as it would free it.
        for (const platform::PostedMessage& m : poster.Take()) Session::DropPayload(m.message, m.lParam);
    }
    Session& Start() {
        session = std::make_unique<Session>(services, view);
        view.session = session.get();
        session->Start(kWindow);
        session->OnShown();
        return *session;
    }
    // The window's message loop: hands every posted message to the session,
    // until `until` was among them (0: for `ms` only).
    bool Pump(std::uint32_t until = UM_JOB_DONE, int ms = 10000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < deadline) {
            bool seen = false;
            for (const platform::PostedMessage& m : poster.Take()) {
                EXPECT_EQ(m.window, kWindow);
                if (session) {
                    session->OnAppMessage(m.message, m.wParam, m.lParam);
                } else {
                    Session::DropPayload(m.message, m.lParam);
                }
                seen = seen || (until != 0 && m.message == until);
            }
            if (seen) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until == 0;
    }
    void AddRecording(const std::string& name, const std::string& text) { files.files[kFolder + name] = text; }
    std::vector<InputCall::Kind> CallKinds() {
        std::vector<InputCall::Kind> kinds;
        for (const InputCall& c : desktop.Calls()) kinds.push_back(c.kind);
        return kinds;
    }
};

// Which field is judged first, and what the user is told about it.
TEST_F(SessionTest, FieldsAreJudgedInOrderAndTheFirstBadOneIsNamed) {
    AddRecording("e.txt", "");
    AddRecording("b.txt", kKeyB);
    AddRecording("l.txt", "{\"t\": " + std::string(5000, '1') + "}\n");
    struct Case {
        const char* page;
        std::function<void(FakeView&)> fields;
        const char* warning;
    };
    const Case cases[] = {
        {"mouse", [](FakeView& v) { v.mouse.count = ""; }, "点击次数 必须是整数"},
        {"mouse", [](FakeView& v) { v.mouse = {"鼠标左键单击", "x5", "abc"}; }, "点击次数 必须是整数"},
        {"mouse", [](FakeView& v) { v.mouse.delay = "-1"; }, "每次延迟 必须是整数"},
        {"key", [](FakeView& v) { v.key = {"", "", ""}; }, "按键无效：\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
        {"key", [](FakeView& v) { v.key = {"NOPE", "", ""}; }, "按键无效：NOPE\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
        // The macro page's "no key" is no key to press.
        {"key", [](FakeView& v) { v.key = {"不执行", "1", "1"}; }, "按键无效：不执行\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
        {"key", [](FakeView& v) { v.key = {"a", "1", "1.5"}; }, "每次延迟 必须是整数"},
        {"rec", [](FakeView& v) { v.rec.selected = ""; }, "请先在左侧选择一个录制文件。"},
        {"rec", [](FakeView& v) { v.rec = {"e.txt", "", ""}; }, "录制文件 e.txt 里没有内容。"},
        {"rec", [](FakeView& v) { v.rec = {"missing.txt", "1", "0"}; }, "录制文件 missing.txt 里没有内容。"},
        {"rec", [](FakeView& v) { v.rec = {"l.txt", "1", "0"}; },
         "录制文件 l.txt 里没有可用的内容（1 行超过 4 KB，已跳过）。"},
        {"rec", [](FakeView& v) { v.rec = {"b.txt", "x", ""}; }, "执行次数 必须是整数"},
        {"rec", [](FakeView& v) { v.rec = {"b.txt", "1", ""}; }, "每次间隔 必须是整数"},
    };
    Start();
    for (const Case& c : cases) {
        view = FakeView{};
        view.session = session.get();
        c.fields(view);
        session->RequestStart(c.page);
        ASSERT_EQ(view.boxes.size(), 1u) << c.warning;
        EXPECT_EQ(view.boxes[0].text, c.warning);
        EXPECT_EQ(view.boxes[0].kind, BoxKind::Warning);
        EXPECT_FALSE(session->jobActive) << c.warning;
    }
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + folder.GetConfigPath()), 0u);  // nothing started, nothing saved
}

// The page decides the job, the radios its mode; a whole run reports back.
TEST_F(SessionTest, EachPageStartsItsJobInTheChosenMode) {
    AddRecording("b.txt", kKeyB);
    struct Case {
        const char* page;
        const char* mode;
        std::vector<InputCall::Kind> calls;
        std::uint32_t firstMessageOrFlag;
    };
    const Case cases[] = {
        {"mouse", "office", {InputCall::Mouse, InputCall::Mouse}, kMouseEventRightDown},
        {"mouse", "post", {InputCall::Post, InputCall::Post}, kWmRButtonDown},
        {"key", "game", {InputCall::Keyboard, InputCall::Keyboard}, kKeyEventScanCode},
        {"key", "office", {InputCall::Keyboard, InputCall::Keyboard}, 0},
        {"rec", "office", {InputCall::Keyboard, InputCall::Keyboard}, 0},
        {"rec", "post", {InputCall::Post, InputCall::Post}, kWmKeyDown},
        {"", "office", {InputCall::Keyboard, InputCall::Keyboard}, 0},  // the page that shows: key
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.mode);
        desktop.ClearCalls();
        view.mode = c.mode;
        view.mouse = {"鼠标右键单击", "1", "0"};
        view.key = {"a", "1", "0"};
        view.rec = {"b.txt", "1", "0"};
        session->RequestStart(c.page);
        EXPECT_TRUE(session->jobActive);
        ASSERT_TRUE(Pump());
        EXPECT_FALSE(session->jobActive);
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
    Start();
    view.key = {"A", "0", "20"};
    session->RequestStart("key");
    ASSERT_TRUE(session->jobActive);
    EXPECT_TRUE(view.timers.count(SessionTimer::AfterStart));
    session->OnTimer(SessionTimer::AfterStart);
    EXPECT_FALSE(view.startButtonsEnabled);
    session->RequestStart("mouse");  // ignored: no box, no second job
    EXPECT_TRUE(view.boxes.empty());
    session->RequestStop();
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(session->jobActive);
    EXPECT_TRUE(view.startButtonsEnabled);
    EXPECT_EQ(view.LastStatus().text.rfind("已停止（共 ", 0), 0u);
    for (const InputCall& c : desktop.Calls()) EXPECT_EQ(c.key.vk, 0x41);

    // A stop at once after a start is not lost, before the engine has even begun.
    session->RequestStart("key");
    session->RequestStop();
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text.rfind("已停止（共 ", 0), 0u);
}

// Neither at the start nor at a fixed time after it: either would meet an event on its way out.
TEST_F(SessionTest, TheButtonsAndTheSettingsWaitForTheEnginesFirstStatus) {
    Start();
    const std::string path = folder.GetConfigPath();
    view.key = {"A", "0", "20"};
    session->RequestStart("key");
    ASSERT_TRUE(session->jobActive);
    EXPECT_TRUE(view.startButtonsEnabled);
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + path), 0u);
    ASSERT_TRUE(Pump(UM_STATUS));
    EXPECT_EQ(view.LastStatus().text.rfind("执行中…", 0), 0u);
    EXPECT_FALSE(view.startButtonsEnabled);
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + path), 1u);
    EXPECT_FALSE(view.timers.count(SessionTimer::AfterStart));
    session->RequestStop();
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(view.startButtonsEnabled);
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + path), 1u);
}

TEST_F(SessionTest, TheSettingsAreSavedAfterAStartOnlyWhenTheyChanged) {
    Start();
    const std::string path = folder.GetConfigPath();
    view.key = {"A", "1", "0"};
    session->RequestStart("key");
    ASSERT_TRUE(Pump());
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + path), 1u);
    EXPECT_NE(files.files[path].find("\"key_key\": \"A\""), std::string::npos);
    session->RequestStart("key");
    ASSERT_TRUE(Pump());
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + path), 1u);  // nothing changed
}

TEST_F(SessionTest, MacrosArmOnlyTheUsableSlotsAndAFullTableIsKeptWhenNoneIs) {
    AddRecording("b.txt", kKeyB);
    AddRecording("e.txt", "");
    Start();
    view.slots.files = {"b.txt", "e.txt", "什么都不执行", "b.txt", "b.txt", "missing.txt"};
    view.slots.keys = {"", "", "", "B", "不执行", "C"};
    session->StartMacros();
    EXPECT_TRUE(session->macrosArmed);
    EXPECT_EQ(view.LastStatus().text, "宏已启动：鼠标 1 项 / 键盘 1 项（按 F9 停止）");
    EXPECT_EQ(view.LastStatus().code, 1);

    hooks.Key(kWmKeyDown, 'C');  // its recording is missing: not armed
    hooks.Mouse(kWmRButtonDown, {1, 1});  // empty recording: not armed
    hooks.Key(kWmKeyDown, 'B');
    ASSERT_TRUE(Pump());
    EXPECT_EQ(desktop.Calls().size(), 2u);  // B's recording played once
    hooks.Mouse(kWmLButtonDown, {1, 1});
    ASSERT_TRUE(Pump());
    EXPECT_EQ(desktop.Calls().size(), 4u);

    // With nothing usable the user is told, and the armed tables stay as they were.
    view.slots = MacroSlotFields{};
    session->StartMacros();
    EXPECT_EQ(view.LastBox(), "还没有配置任何宏。\n请在「后执行」里选择录制文件，或到「录制混合」页点「绑定」。");
    EXPECT_TRUE(session->macrosArmed);
    hooks.Key(kWmKeyDown, 'B');
    ASSERT_TRUE(Pump());
    EXPECT_EQ(desktop.Calls().size(), 6u);

    session->RequestStop();
    EXPECT_FALSE(session->macrosArmed);
    EXPECT_EQ(view.LastStatus().text, kStatusMacrosStopped);
    hooks.Key(kWmKeyDown, 'B');
    Pump(0, 100);
    EXPECT_EQ(desktop.Calls().size(), 6u);
}

TEST_F(SessionTest, AStartOnTheMacroPageRearmsTheMacros) {
    AddRecording("b.txt", kKeyB);
    Start();
    view.page = "macro";
    view.slots.files[0] = "b.txt";
    session->RequestStart("");
    EXPECT_TRUE(session->macrosArmed);
    const size_t shown = view.statuses.size();
    session->RequestStart("");
    EXPECT_EQ(view.statuses[shown].text, kStatusMacrosStopped);
    EXPECT_TRUE(session->macrosArmed);
}

TEST_F(SessionTest, ARecordingGetsAFreshFileHidesTheWindowAndSavesWhatTheBoxesKeep) {
    Start();
    view.page = "rec";
    view.rec.recordMode = true;
    view.rec.hideWhileRecording = true;
    session->RequestStart("");
    ASSERT_TRUE(session->isRecording);
    ASSERT_FALSE(view.rec.selected.empty());
    const std::string name = view.rec.selected;
    EXPECT_TRUE(std::regex_match(name, std::regex("录制_\\d{6}\\.txt")));
    EXPECT_EQ(files.files[kFolder + name], "");  // there from the start
    EXPECT_TRUE(view.minimised);
    EXPECT_EQ(view.LastStatus().text, kStatusRecording);
    EXPECT_FALSE(view.startButtonsEnabled);
    EXPECT_TRUE(view.timers.count(SessionTimer::SpareChunks));

    hooks.Key(kWmKeyDown, 'A', 0x1E);
    hooks.Mouse(kWmLButtonDown, {5, 6});
    view.rec.recordMouse = false;  // counts as it stands at the stop
    view.rec.hideWhileRecording = false;  // the window comes back all the same
    session->RequestStop();
    EXPECT_FALSE(session->isRecording);
    EXPECT_EQ(view.restores, 1);
    EXPECT_EQ(view.LastStatus().text, "已保存 " + name + "（1 条事件）");
    EXPECT_EQ(view.LastStatus().code, 3);
    EXPECT_EQ(files.files[kFolder + name].rfind("{\"t\": ", 0), 0u);
    EXPECT_NE(files.files[kFolder + name].find("\"vk\": 65, \"s\": 30}"), std::string::npos);
    EXPECT_TRUE(view.startButtonsEnabled);
    EXPECT_FALSE(view.timers.count(SessionTimer::SpareChunks));
}

TEST_F(SessionTest, ARecordingThatCannotBeginDoesNotAndOneThatCannotBeSavedGoesElsewhere) {
    Start();
    view.page = "rec";
    view.rec.recordMode = true;
    files.readOnlyFolders.insert("/app/recordings");
    session->RequestStart("");
    EXPECT_FALSE(session->isRecording);
    EXPECT_EQ(view.LastStatus().text, "无法创建录制文件，未开始录制");
    EXPECT_EQ(view.boxes.back().kind, BoxKind::Error);
    files.readOnlyFolders.clear();

    AddRecording("mine.txt", "old\n");
    files.lockedFiles.insert(std::string(kFolder) + "mine.txt");
    view.rec.selected = "mine.txt";
    session->RequestStart("");
    hooks.Key(kWmKeyDown, 'A', 0x1E);
    session->RequestStop();
    EXPECT_TRUE(std::regex_match(view.LastStatus().text,
                                 std::regex("无法写入 mine.txt，录制已另存为 录制_\\d{6}\\.txt（1 条事件）")));
    EXPECT_EQ(view.boxes.back().kind, BoxKind::Warning);
    EXPECT_NE(view.boxes.back().text.find("/app/recordings/录制_"), std::string::npos);
    EXPECT_EQ(files.files[std::string(kFolder) + "mine.txt"], "old\n");
    EXPECT_TRUE(std::regex_match(view.rec.selected, std::regex("录制_\\d{6}\\.txt")));

    // Nowhere to write at all: the events wait in memory for the close.
    files.lockedFiles.clear();
    session->RequestStart("");
    hooks.Key(kWmKeyDown, 'Q', 0x10);
    files.failWrites = true;
    session->RequestStop();
    EXPECT_EQ(view.LastStatus().text, "录制无法保存，退出前会再试一次，详见日志");
    files.failWrites = false;
    session->Shutdown();
    EXPECT_NE(files.files["/app/clicker.log"].find("录制已另存为: "), std::string::npos);
}

TEST_F(SessionTest, SavedHotkeysAreCheckedShownSavedAndInForce) {
    Start();
    struct Case {
        HotkeyFields typed;
        const char* box;
        HotkeyFields shown;
    };
    const Case cases[] = {
        {{"XX", "F9"}, kHotkeyNotAKey, {"XX", "F9"}},
        {{"F9", " f9"}, kHotkeySame, {"F9", " f9"}},
        {{" f10", "f11 "}, "热键已生效：F10 启动 / F11 停止", {"F10", "F11"}},
    };
    for (const Case& c : cases) {
        view.hotkeys = c.typed;
        session->OnSaveHotkeys();
        EXPECT_EQ(view.LastBox(), c.box);
        EXPECT_EQ(view.hotkeys.start, c.shown.start);
        EXPECT_EQ(view.hotkeys.stop, c.shown.stop);
    }
    EXPECT_EQ(session->settings.GetString(Setting::HotkeyStart), "F10");
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"hotkey_stop\": \"F11\""), std::string::npos);
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x79), platform::HookAnswer::Consume);  // F10 starts now
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::PassOn);   // F8 no longer
}

// The window shows before the hooks are in and the leftovers are swept; only then.
TEST_F(SessionTest, HooksAndHousekeepingWaitForTheWindowToShow) {
    files.folders.erase("/app/recordings");
    const std::string leftover = "/app/clicker_config.json.~4194305_0.tmp";  // above any pid
    files.files[leftover] = "{";
    session = std::make_unique<Session>(services, view);
    view.session = session.get();
    session->Start(kWindow);
    EXPECT_EQ(view.key.key, "D");  // the fields show already
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::PassOn);
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_TRUE(files.files.count(leftover));
    // The engine thread's warm-up waits too: given the time it would take, it has not begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(desktop.scanCodeLookups, 0);

    session->OnShown();
    for (int waited = 0; desktop.scanCodeLookups < 256 && waited < 5000; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(desktop.scanCodeLookups, 256);  // a table of every key, made once
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::Consume);
    EXPECT_EQ(view.LastStatus().text, kStatusIdle);
    EXPECT_FALSE(files.files.count(leftover));
    EXPECT_TRUE(files.folders.count("/app/recordings"));
    Pump(0, 10);
}

TEST_F(SessionTest, StartUpShowsTheSettingsAppliesTheirHotkeysAndSaysHowItWent) {
    files.files[folder.GetConfigPath()] = R"({"mode": "GAME", "hotkey_start": "F6", "hotkey_stop": "F7", "key_key": "Q"})";
    Start();
    EXPECT_EQ(view.mode, "office");  // only "game" exactly shows as game
    EXPECT_EQ(view.hotkeys.start, "F6");
    EXPECT_EQ(view.key.key, "Q");
    EXPECT_EQ(view.LastStatus().text, kStatusIdle);
    EXPECT_TRUE(view.timers.count(SessionTimer::HookWatchdog));
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x75), platform::HookAnswer::Consume);
    Pump(0, 10);

    FakeView broken;
    files.files[folder.GetConfigPath()] = "{,";
    Session second(services, broken);
    broken.session = &second;
    second.Start(kWindow);
    second.OnShown();
    EXPECT_EQ(broken.LastStatus().text.rfind("设置文件已损坏，已改名为 clicker_config.json.", 0), 0u);

    files.files[folder.GetConfigPath()] = "{,";
    platform::FakeHookSystem failing;
    failing.failMouse = true;
    SessionServices noHooks{files, failing, poster, folder, log, injector};
    FakeView unhooked;
    Session third(noHooks, unhooked);
    unhooked.session = &third;
    third.Start(kWindow);
    third.OnShown();
    EXPECT_EQ(unhooked.LastStatus().text, kStatusHooksFailed);
    EXPECT_EQ(unhooked.LastBox().rfind("设置文件", 0), 0u);  // the status line tells of the hooks already
}

TEST_F(SessionTest, ClosingStopsEverythingSavesAndWritesTheExitLine) {
    AddRecording("b.txt", kKeyB);
    Start();
    view.key = {"A", "0", "10"};
    session->RequestStart("key");
    view.slots.files[0] = "b.txt";
    view.page = "rec";
    view.rec = {"r.txt", "1", "0", true};
    const auto began = std::chrono::steady_clock::now();
    session->Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
    EXPECT_FALSE(session->runner.IsBusy());
    EXPECT_FALSE(hooks.KeyboardHookInstalled());
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"key_count\": \"0\""), std::string::npos);
    const std::string& logText = files.files["/app/clicker.log"];
    EXPECT_TRUE(std::regex_search(logText, std::regex("EXIT \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\r\n\r\n$")));
}

TEST_F(SessionTest, TheRecordingPageMakesRenamesDeletesAndBindsFiles) {
    AddRecording("a.txt", kKeyB);
    Start();
    // New: a typed name is judged, a taken or unsafe one refused.
    view.typed = {std::string("demo"), std::string("a"), std::string("con"), std::nullopt};
    session->NewRecording();
    EXPECT_EQ(view.rec.selected, "demo.txt");
    EXPECT_EQ(files.files[kFolder + std::string("demo.txt")], "");
    session->NewRecording();
    EXPECT_EQ(view.LastBox(), "文件 a.txt 已存在。");
    session->NewRecording();
    EXPECT_EQ(view.LastBox().rfind("文件名无效", 0), 0u);
    const size_t boxes = view.boxes.size();
    session->NewRecording();  // cancelled
    EXPECT_EQ(view.boxes.size(), boxes);

    // Rename, then delete with a No and a Yes.
    view.typed = {std::string("renamed")};
    session->RenameRecording();
    EXPECT_EQ(view.asked.back(), "重命名:demo.txt");
    EXPECT_EQ(view.rec.selected, "renamed.txt");
    EXPECT_EQ(files.files.count(kFolder + std::string("demo.txt")), 0u);
    view.answerYes = false;
    session->DeleteRecording();
    EXPECT_EQ(view.LastBox(), "确定删除 renamed.txt 吗？");
    EXPECT_EQ(files.files.count(kFolder + std::string("renamed.txt")), 1u);
    view.answerYes = true;
    session->DeleteRecording();
    EXPECT_EQ(files.files.count(kFolder + std::string("renamed.txt")), 0u);
    EXPECT_EQ(view.rec.selected, "");
    session->DeleteRecording();
    EXPECT_EQ(view.LastBox(), "请先选择一个录制文件。");

    // Bind: the first key slot without a key gets F6 and the recording.
    session->BindRecording();
    EXPECT_EQ(view.LastBox(), "请先选择一个录制文件，再点绑定。");
    view.rec.selected = "a.txt";
    view.slots.keys = {"", "", "", "A", "不执行", "不执行"};
    session->BindRecording();
    EXPECT_EQ(view.slots.keys[4], "F6");
    EXPECT_EQ(view.slots.files[4], "a.txt");
    EXPECT_EQ(view.LastBox(), "已在「键鼠宏」中绑定：按 F6 执行 a.txt\n可切换到键鼠宏页修改触发键。");
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"F6\""), std::string::npos);
    view.slots.keys = {"", "", "", "A", "B", "C"};
    session->BindRecording();
    EXPECT_EQ(view.LastBox(), "键鼠宏的按键槽已满，请先清空一个。");
}

}  // namespace
}  // namespace klikzo
