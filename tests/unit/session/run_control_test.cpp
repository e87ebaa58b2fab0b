/*
 * Drives RunControl against a fake view, fake files and a fake desktop, from judging a page's
 * fields to the end of the run. StartPage reads the fields from the view and starts the engine,
 * which reports back by posting UM_STATUS and UM_JOB_DONE to the poster. Nothing reaches
 * RunControl until the fixture's Pump hands those messages over, so a test decides when a status
 * or an end is seen. What the engine sent as input is then read from the desktop's recorded calls,
 * and saves are counted from the fake files' call log.
 */
#include "session/run_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <system_error>

#include "platform/owned_payload.h"
#include "session/rules/extras_rules.h"
#include "session/rules/status_texts.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace testing;

// Sets only the kind and the action; the wait and the point keep their defaults, and a test that
// needs others changes them on the result.
SequenceStep KeyStep(const char* name) {
    SequenceStep step;
    step.kind = StepKind::Key;
    step.action = name;
    return step;
}

// The members are built in the order they are declared: settings and picker take hookHub, so it
// must stand above them. runs is a pointer so that a test can replace it with one made on other
// services.
struct RunControlTest : SessionFixture {
    RecordingsLibrary recordings{files, folder};
    HookHub hookHub{hooks, poster, log};
    SettingsKeeper settings{services, view, hookHub};
    PointPicker picker{services, view, hookHub};
    // Counts the calls of the activity callback that Make hands to RunControl. It is not reset
    // between runs, so the numbers expected in a test add up.
    int activityChanges = 0;
    std::unique_ptr<RunControl> runs;

    void SetUp() override {
        SessionFixture::SetUp();
        runs = Make(services);
    }
    // runs goes first, so that a message posted while it is being destroyed is still drained
    // below. A UM_STATUS left in the queue owns a string through its lParam, which would leak if
    // nobody took it.
    void TearDown() override {
        runs.reset();
        for (const platform::PostedMessage& m : poster.Take()) {
            if (m.message == UM_STATUS) platform::TakePayload<std::string>(m.lParam);
        }
    }
    // Takes the services as a parameter so that a test can swap one of them, as the one with the
    // failing engine thread does.
    std::unique_ptr<RunControl> Make(SessionServices& with) {
        auto made =
            std::make_unique<RunControl>(with, view, recordings, settings, picker, [this] { ++activityChanges; });
        made->SetOwnerWindow(kWindow);
        return made;
    }
    // By default this goes on until the run has ended. With UM_STATUS it returns after a status
    // instead, while an endless run is still going, which lets a test look at the state in
    // between.
    bool Pump(std::uint32_t until = UM_JOB_DONE) {
        return SessionFixture::Pump(
            [this](const platform::PostedMessage& m) {
                // wParam carries the status and lParam the owned text. Taking the payload hands
                // over the string, so it may be done only once for each message.
                if (m.message == UM_STATUS) {
                    const auto text = platform::TakePayload<std::string>(m.lParam);
                    runs->OnStatus(static_cast<EngineStatus>(m.wParam), *text);
                } else if (m.message == UM_JOB_DONE) {
                    runs->OnJobDone();
                }
            },
            until);
    }
    std::string ConfigFile() { return files.files[folder.GetConfigPath()]; }
    // Counts from the start of the test, so the same number after a second run means that this run
    // wrote nothing.
    size_t ConfigWrites() { return files.CountCalls("WriteFileAtomic " + folder.GetConfigPath()); }
};

// Which field is judged first, and what the user is told about it.
TEST_F(RunControlTest, FieldsAreJudgedInOrderAndTheFirstBadOneIsNamed) {
    AddRecording("e.txt", "");
    AddRecording("b.txt", kKeyB);
    // One line of 5007 characters, above the 4 KB limit for a line. The file is not empty, yet it
    // holds nothing to play, which has to give a different message from that of e.txt.
    AddRecording("l.txt", "{\"t\": " + std::string(5000, '1') + "}\n");
    AddRecording("locked.txt", kKeyB);
    // The file exists but cannot be read, so its message must differ from the one for missing.txt.
    files.unreadableFiles.insert(kFolder + std::string("locked.txt"));
    // fields changes a fresh view just before the start; warning is the whole text of the one box
    // expected.
    struct Case {
        PageId page;
        std::function<void(FakeView&)> fields;
        const char* warning;
    };
    const Case cases[] = {
        {PageId::Mouse, [](FakeView& v) { v.mouse.count = ""; }, "点击次数 必须是整数"},
        {PageId::Mouse, [](FakeView& v) { v.mouse = {"鼠标左键单击", "x5", "abc"}; }, "点击次数 必须是整数"},
        {PageId::Mouse, [](FakeView& v) { v.mouse.delay = "-1"; }, "每次延迟 必须是整数"},
        {PageId::Key, [](FakeView& v) { v.key = {"", "", ""}; }, "按键无效：\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
        {PageId::Key, [](FakeView& v) { v.key = {"NOPE", "", ""}; }, "按键无效：NOPE\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
        // The macro page's "no key" is no key to press.
        {PageId::Key, [](FakeView& v) { v.key = {"不执行", "1", "1"}; }, "按键无效：不执行\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
        {PageId::Key, [](FakeView& v) { v.key = {"a", "1", "1.5"}; }, "每次延迟 必须是整数"},
        {PageId::Recording, [](FakeView& v) { v.rec.selected = ""; }, "请先在左侧选择一个录制文件。"},
        {PageId::Recording, [](FakeView& v) { v.rec = {"e.txt", "", ""}; }, "录制文件 e.txt 里没有内容。"},
        {PageId::Recording, [](FakeView& v) { v.rec = {"missing.txt", "1", "0"}; }, "找不到录制文件 missing.txt。"},
        {PageId::Recording, [](FakeView& v) { v.rec = {"locked.txt", "1", "0"}; },
         "无法读取录制文件 locked.txt（可能被别的程序占用，或没有权限）。"},
        {PageId::Recording, [](FakeView& v) { v.rec = {"l.txt", "1", "0"}; },
         "录制文件 l.txt 里没有可用的内容（1 行超过 4 KB，已跳过）。"},
        {PageId::Recording, [](FakeView& v) { v.rec = {"b.txt", "x", ""}; }, "执行次数 必须是整数"},
        {PageId::Recording, [](FakeView& v) { v.rec = {"b.txt", "1", ""}; }, "每次间隔 必须是整数"},
        // The extras come after the fields that were there before them, in reading order.
        {PageId::Mouse, [](FakeView& v) { v.mouse.jitter = "3600001"; }, "随机浮动 必须是 0 到 3600000 之间的整数"},
        {PageId::Mouse, [](FakeView& v) { v.mouse.hold = ""; }, "按住时长 必须是 0 到 10000 之间的整数"},
        {PageId::Mouse, [](FakeView& v) { v.mouse.delay = "x"; v.mouse.hold = "x"; }, "每次延迟 必须是整数"},
        {PageId::Mouse,
         [](FakeView& v) {
             v.mouse.fixedPoint = true;
             v.mouse.x = "12a";
         },
         "固定位置 的 X 和 Y 必须是整数"},
        {PageId::Mouse,
         [](FakeView& v) {
             // The screen is 1920 wide and its right edge is exclusive, so 1919 is the last column
             // and 1920 is the first value off it.
             v.mouse.fixedPoint = true;
             v.mouse.x = "1920";
             v.mouse.y = "0";
         },
         "固定位置 (1920, 0) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)）"},
        {PageId::Mouse,
         [](FakeView& v) {
             v.mouse.fixedPoint = true;
             v.mouse.x = "5";
             v.mouse.y = "200000";  // too far to be a coordinate, yet a number
         },
         "固定位置 (5, 200000) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)）"},
        {PageId::Mouse, [](FakeView& v) { v.mouse.area = "1001"; }, "随机范围 必须是 0 到 1000 之间的整数"},
        {PageId::Key, [](FakeView& v) { v.key.jitter = "-1"; }, "随机浮动 必须是 0 到 3600000 之间的整数"},
        {PageId::Key, [](FakeView& v) { v.key.hold = "10001"; }, "按住时长 必须是 0 到 10000 之间的整数"},
        {PageId::Recording,
         [](FakeView& v) {
             v.rec = {"b.txt", "1", "0"};
             v.rec.speed = "0.05";
         },
         "回放速度 必须是 0.1 到 100 之间的数"},
        {PageId::Recording,
         [](FakeView& v) {
             v.rec = {"b.txt", "1", "1000"};
             v.rec.gapMax = "999";
         },
         "每次间隔上限 不能小于 每次间隔 1000 毫秒（留空则间隔固定）"},
        {PageId::Recording,
         [](FakeView& v) {
             v.rec = {"b.txt", "1", "0"};
             v.rec.jitter = "3600001";
         },
         "随机浮动 必须是 0 到 3600000 之间的整数"},
        {PageId::Sequence, [](FakeView& v) { v.sequence.steps.clear(); }, "连点序列还没有步骤，请先添加步骤"},
        {PageId::Sequence, [](FakeView& v) { v.sequence.loop = "x"; }, "执行遍数 必须是整数"},
        {PageId::Sequence,
         [](FakeView& v) {
             // The loop below has already put one key step into the view, so this step is the
             // second, and the message counts from 1.
             SequenceStep off;
             off.action = "鼠标左键单击";
             off.point = platform::Point{1920, 0};
             v.sequence.steps.push_back(off);
         },
         "第 2 步：固定位置 (1920, 0) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)）"},
        {PageId::Sequence, [](FakeView& v) { v.sequence.steps[0].action = "F13x"; },
         "第 1 步：按键无效：F13x\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
    };
    for (const Case& c : cases) {
        // A new view for each case drops the boxes and fields of the case before, so exactly one
        // box can be expected. The key step keeps the sequence page from failing for want of steps
        // in the cases about something else.
        view = FakeView{};
        view.sequence.steps = {KeyStep("A")};
        c.fields(view);
        runs->StartPage(c.page);
        ASSERT_EQ(view.boxes.size(), 1u) << c.warning;
        EXPECT_EQ(view.boxes[0].text, c.warning);
        EXPECT_EQ(view.boxes[0].kind, BoxKind::Warning);
        EXPECT_FALSE(runs->Active()) << c.warning;
    }
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(ConfigWrites(), 0u);  // nothing started, nothing saved
    // A line that is skipped for its length is also noted in the log, with the file's name and the
    // number of lines.
    EXPECT_NE(files.files["/app/clicker.log"].find("录制文件 l.txt 有 1 行超过 4 KB，已跳过"), std::string::npos);
}

// Neither at the start nor at a fixed time after it: either would meet an event on its way out.
// Two screens side by side, of different heights: the corner below the smaller one is on none.
TEST_F(RunControlTest, AFixedPointMustBeOnOneOfTheScreens) {
    // The screen is the rectangle around both monitors, so (2000, 1050) lies inside it. The second
    // monitor ends at row 1023, however, so the point is on neither; at y = 1000 it is on the
    // second one. A check against the screen alone would let the first point through.
    desktop.screen = {0, 0, 3200, 1080};
    desktop.monitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    view.page = PageId::Mouse;
    view.mouse.fixedPoint = true;
    view.mouse.x = "2000";
    view.mouse.y = "1050";
    runs->StartPage(PageId::Mouse);
    EXPECT_EQ(view.LastBox(),
              "固定位置 (2000, 1050) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)；(1920, 0) 到 (3199, 1023)）");
    EXPECT_FALSE(runs->Active());
    view.mouse.y = "1000";
    runs->StartPage(PageId::Mouse);
    EXPECT_TRUE(runs->Active());
}

TEST_F(RunControlTest, TheButtonsAndTheSettingsWaitForTheEnginesFirstStatus) {
    // A count of 0 runs until it is stopped, so the run cannot end by itself before the checks on
    // its first status.
    view.key = {"A", "0", "20"};
    runs->StartPage(PageId::Key);
    ASSERT_TRUE(runs->Active());
    EXPECT_EQ(activityChanges, 0);
    EXPECT_EQ(ConfigWrites(), 0u);
    EXPECT_EQ(view.timers[SessionTimer::AfterStart], 100u);  // at the latest
    ASSERT_TRUE(Pump(UM_STATUS));
    EXPECT_EQ(view.LastStatus().text.rfind("执行中…", 0), 0u);
    EXPECT_EQ(activityChanges, 1);
    EXPECT_EQ(ConfigWrites(), 1u);
    EXPECT_FALSE(view.timers.count(SessionTimer::AfterStart));
    // The end of the run is the second change of activity, and it does not save the settings
    // again.
    runs->Stop();
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(runs->Active());
    EXPECT_EQ(activityChanges, 2);
    EXPECT_EQ(ConfigWrites(), 1u);

    // Without a status in time, the timer settles it.
    view.key = {"A", "1", "0"};
    runs->StartPage(PageId::Key);
    // Pump has not been called since this start, so RunControl has seen no status of the run. The
    // timer alone must bring the count from 2 to 3.
    runs->OnSettleTimer();
    EXPECT_EQ(activityChanges, 3);
    ASSERT_TRUE(Pump());
}

// The save waits for the first status, so each run is pumped to its end before the writes are
// counted. Read earlier, the count could miss a write still to come.
TEST_F(RunControlTest, TheSettingsAreSavedAfterAStartOnlyWhenTheyChanged) {
    view.key = {"A", "1", "0"};
    runs->StartPage(PageId::Key);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(ConfigWrites(), 1u);
    EXPECT_NE(ConfigFile().find("\"key_key\": \"A\""), std::string::npos);
    runs->StartPage(PageId::Key);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(ConfigWrites(), 1u);  // nothing changed
}

// The page's jitter and gap range go into the replay, which plays every pass.
TEST_F(RunControlTest, AReplayThatVariesPlaysEveryPass) {
    AddRecording("b.txt", kKeyB);
    // Three passes with a gap between 1 and 4 ms, and a jitter of 2 ms.
    view.rec = {"b.txt", "3", "1"};
    view.rec.gapMax = "4";
    view.rec.jitter = "2";
    ASSERT_TRUE(runs->StartPage(PageId::Recording));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（共 3 次）");
    const auto calls = desktop.Calls();
    // Three passes of one press and one release give six calls. Fewer would mean that a pass or an
    // event was lost to the variation.
    ASSERT_EQ(calls.size(), 6u);
    // Jitter may shift the times but not the order: calls 0, 2 and 4 are presses without flags,
    // and 1, 3 and 5 carry the key-up flag.
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].key.flags, i % 2 == 0 ? 0u : win::kKeyEventKeyUp) << i;  // each press before its release
    }
    EXPECT_TRUE(view.boxes.empty());
}

TEST_F(RunControlTest, AMacrosReplayPlaysOnceAtTheRecordedPaceAndSavesNothing) {
    EventList events;
    events.Append(RecordedEvent::Key(0, true, 0x42, 0x30));
    events.Append(RecordedEvent::Key(0.001, false, 0x42, 0x30));
    view.key = {"Q", "1", "0"};  // a change that a page start would save
    runs->StartMacroReplay(std::make_shared<const EventList>(std::move(events)));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（共 1 次）");
    EXPECT_EQ(desktop.Calls().size(), 2u);
    EXPECT_EQ(ConfigWrites(), 0u);
}

// The jitter "abc" would be refused on the recording page, and no file is selected. The run must
// start all the same, which shows that only the speed is read from the page.
TEST_F(RunControlTest, TheEditorsTryOutPlaysItsEventsOnceAtThePagesSpeedWithoutItsCountOrJitter) {
    EventList events;
    events.Append(RecordedEvent::Key(0, true, 0x42, 0x30));
    events.Append(RecordedEvent::Key(0.001, false, 0x42, 0x30));
    const SharedEventList shared = std::make_shared<const EventList>(std::move(events));
    view.rec = {"", "5", "1"};  // the page's count and gap play no part
    view.rec.jitter = "abc";
    view.rec.speed = "2";
    // The caller decides where a warning goes. Here it lands among the view's boxes, so that a box
    // from any source would show up in the checks.
    ASSERT_TRUE(runs->StartEventReplay(shared, [this](const std::string& t) { view.boxes.push_back({t, BoxKind::Warning}); }));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.LastStatus().text, "已完成（共 1 次）");
    EXPECT_EQ(desktop.Calls().size(), 2u);
    EXPECT_TRUE(view.boxes.empty());

    // A speed the page could not play starts nothing, and says why.
    view.rec.speed = "0";
    desktop.ClearCalls();
    EXPECT_FALSE(runs->StartEventReplay(shared, [this](const std::string& t) { view.boxes.push_back({t, BoxKind::Warning}); }));
    EXPECT_FALSE(runs->Active());
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.LastBox(), kSpeedWarning);
}

// Post mode at a fixed point: the clicks go to the window picked there while it lives,
// else to the window under the point as the run starts; the status line names it.
TEST_F(RunControlTest, PostModeAtAPointClicksThePickedWindowOrTheOneUnderThePoint) {
    // The Edit window is a child of kTarget and has no title set here. The click should reach the
    // child, while the status line names the parent's title.
    desktop.AddWindow(0x3000, "Edit", kTarget);
    desktop.windows[kTarget].title = "记事本";
    desktop.windows[kTarget].area = {0, 0, 800, 600};
    desktop.windows[0x3000].area = {100, 100, 300, 300};
    desktop.windows[0x3000].clientOrigin = {100, 100};
    desktop.AddWindow(0x4000, "Other");
    desktop.windows[0x4000].title = "别的窗口";
    desktop.windows[0x4000].area = {400, 100, 600, 300};
    view.mode = InputMode::Post;
    view.mouse = {"鼠标左键单击", "1", "0"};
    view.mouse.fixedPoint = true;
    view.mouse.x = "150";
    view.mouse.y = "120";
    runs->StartPage(PageId::Mouse);
    ASSERT_TRUE(Pump());
    auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].window, 0x3000u);  // the deepest window there
    // Screen point (150, 120) less the client origin (100, 100) is (50, 20). The message packs y
    // into the high word and x into the low word.
    EXPECT_EQ(calls[0].lParam, 20 << 16 | 50);
    EXPECT_EQ(view.LastStatus().text, "已完成（共 1 次，点击窗口「记事本」）");

    // Picked at (450, 150) over the other window, which is then covered: still that one.
    picker.Begin();
    // Picking notes the window that is under the point now. The cover is added only afterwards, so
    // it is on top when the run starts but was not when the point was picked.
    picker.OnPicked({450, 150});
    desktop.AddWindow(0x5000, "Cover");
    desktop.windows[0x5000].area = {0, 0, 1920, 1080};
    desktop.ClearCalls();
    view.mouse.x = "450";
    view.mouse.y = "150";
    runs->StartPage(PageId::Mouse);
    ASSERT_TRUE(Pump());
    calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].window, 0x4000u);
    // Gone: the window under the point now.
    desktop.windows.erase(0x4000);
    desktop.ClearCalls();
    runs->StartPage(PageId::Mouse);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(desktop.Calls()[0].window, 0x5000u);
}

// A sequence in post mode: each picked step goes to the window picked there while it
// lives, though another now covers it; a key after it goes to the same window.
TEST_F(RunControlTest, ASequenceInPostModeGoesToThePickedWindows) {
    // The cover lies over both windows, so looking up what is under a point would give 0x5000 for
    // both clicks. Only the remembered windows lead to 0x3000 and 0x4000.
    desktop.AddWindow(0x3000, "Left");
    desktop.windows[0x3000].area = {0, 0, 400, 400};
    desktop.AddWindow(0x4000, "Right");
    desktop.windows[0x4000].area = {500, 0, 900, 400};
    desktop.AddWindow(0x5000, "Cover");
    desktop.windows[0x5000].area = {0, 0, 1920, 1080};
    SequenceStep left, right;
    left.action = right.action = "鼠标左键单击";
    left.point = platform::Point{10, 10};
    left.pickedWindow = 0x3000;
    left.waitMs = right.waitMs = 0;
    right.point = platform::Point{600, 10};
    right.pickedWindow = 0x4000;
    view.mode = InputMode::Post;
    view.sequence.steps = {left, right, KeyStep("A")};
    view.sequence.steps.back().waitMs = 0;
    runs->StartPage(PageId::Sequence);
    ASSERT_TRUE(Pump());
    std::vector<platform::WindowHandle> windows;
    for (const auto& call : desktop.Calls()) windows.push_back(call.window);
    // Two messages for each step, down and up: the left click, the right click, then the key. The
    // key step has no point of its own and follows the click before it to 0x4000.
    EXPECT_EQ(windows, (std::vector<platform::WindowHandle>{0x3000, 0x3000, 0x4000, 0x4000, 0x4000, 0x4000}));
    EXPECT_EQ(view.LastStatus().text, "已完成（共 1 次）");
}

// A random area without a fixed point: around where the pointer is at the start, and
// inside the screen even at its corner.
TEST_F(RunControlTest, ARandomAreaWithoutAFixedPointIsAroundThePointerAndOnTheScreen) {
    view.mode = InputMode::Office;
    view.mouse = {"鼠标左键单击", "40", "0"};
    view.mouse.hold = "0";
    view.mouse.area = "10";
    // The second start is so near the corner that a circle of radius 10 reaches past the left and
    // top edges, where an unchecked random point would be off the screen.
    for (const platform::Point start : {platform::Point{500, 400}, platform::Point{2, 1}}) {
        desktop.cursor = start;
        desktop.ClearCalls();
        runs->StartPage(PageId::Mouse);
        ASSERT_TRUE(Pump());
        std::set<std::pair<int, int>> points;
        for (const auto& call : desktop.Calls()) {
            // Only the calls that move the pointer are judged; the button calls between them are
            // passed over.
            if (!call.Moves()) continue;
            const double dx = call.point.x - start.x, dy = call.point.y - start.y;
            // The distance is taken from the pointer's place at the start, not from the click
            // before, so the area must not wander during the 40 clicks. 100 is the radius of 10
            // squared.
            EXPECT_LE(dx * dx + dy * dy, 100.0) << call.point.x << "," << call.point.y;
            EXPECT_TRUE(desktop.screen.Contains(call.point)) << call.point.x << "," << call.point.y;
            points.insert({call.point.x, call.point.y});
        }
        // The points are random, so the test asks only for a low number of different ones out of
        // 40. A run that ignored the area would give just one.
        EXPECT_GE(points.size(), 5u) << start.x;
    }
}

// No thread means no UM_JOB_DONE: the mark must not stay, or nothing could start again.
TEST_F(RunControlTest, AnEngineThatCannotStartLeavesNothingActiveAndSaysSo) {
    runs.reset();
    SessionServices noThreads = services;
    // Throws what std::thread itself throws when the system cannot create another thread.
    noThreads.startEngineThread = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    runs = Make(noThreads);
    view.key = {"A", "1", "0"};
    runs->StartPage(PageId::Key);
    EXPECT_FALSE(runs->Active());
    EXPECT_FALSE(runs->Busy());
    EXPECT_EQ(view.LastStatus().text, kStatusEngineDidNotStart);
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Stopped);
    // The failed start and a late timer together may report only one change, hence the total of 1.
    runs->OnSettleTimer();
    EXPECT_EQ(activityChanges, 1);
}

}  // namespace
}  // namespace klikzo
