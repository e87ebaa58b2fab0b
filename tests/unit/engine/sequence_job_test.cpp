#include "engine/sequence_job.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "desktop_test.h"
#include "engine/run_steps.h"
#include "fake_stop.h"
#include "platform/win32_constants.h"

namespace klikzo {
namespace {

using namespace win;
using platform::InputCall;
using platform::Point;
using testing::FakeStop;

SequenceStep Click(std::optional<Point> point, std::uint32_t hold, std::uint32_t wait,
                   std::uint32_t repeat = 1, const char* action = "鼠标左键单击") {
    SequenceStep step;
    step.action = action;
    step.point = point;
    step.holdMs = hold;
    step.waitMs = wait;
    step.repeat = repeat;
    return step;
}

// A key step names its key, a text step holds its text.
SequenceStep Typing(StepKind kind, const char* what, std::uint32_t hold, std::uint32_t wait) {
    SequenceStep step;
    step.kind = kind;
    (kind == StepKind::Text ? step.text : step.action) = what;
    step.holdMs = hold;
    step.waitMs = wait;
    return step;
}

SequenceStep Key(const char* name, std::uint32_t hold, std::uint32_t wait) {
    return Typing(StepKind::Key, name, hold, wait);
}

SequenceStep Text(const char* text, std::uint32_t hold, std::uint32_t wait) {
    return Typing(StepKind::Text, text, hold, wait);
}

SequenceRhythm Passes(std::uint32_t passes, std::uint32_t gapMs) {
    SequenceRhythm rhythm;
    rhythm.passes = passes;
    rhythm.gapMs = gapMs;
    return rhythm;
}

// A call as a short line: what a test reads at a glance.
std::string Described(const InputCall& c) {
    char text[64];
    switch (c.kind) {
        case InputCall::SetCursor:
            std::snprintf(text, sizeof text, "move %d,%d", c.point.x, c.point.y);
            break;
        case InputCall::Mouse: {
            const std::uint32_t flags = c.mouse.flags & ~(kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk);
            const char* what = flags == kMouseEventLeftDown ? "left down" : flags == kMouseEventLeftUp ? "left up" : "mouse other";
            if (c.Moves()) {
                std::snprintf(text, sizeof text, "%s at %d,%d", what, c.point.x, c.point.y);
            } else {
                std::snprintf(text, sizeof text, "%s", what);
            }
            break;
        }
        case InputCall::Keyboard:
            if (c.key.flags & kKeyEventUnicode) {
                std::snprintf(text, sizeof text, "unit %04X %s", c.key.scan,
                              (c.key.flags & kKeyEventKeyUp) ? "up" : "down");
            } else {
                std::snprintf(text, sizeof text, "vk %02X %s", c.key.vk,
                              (c.key.flags & kKeyEventKeyUp) ? "up" : "down");
            }
            break;
        case InputCall::Post:
            std::snprintf(text, sizeof text, "post %llX %04X %llX", static_cast<unsigned long long>(c.window),
                          c.message, static_cast<unsigned long long>(c.wParam));
            break;
    }
    return text;
}

std::vector<std::string> Described(const std::vector<InputCall>& calls) {
    std::vector<std::string> lines;
    for (const InputCall& c : calls) lines.push_back(Described(c));
    return lines;
}

// What is still down after these calls, sent or posted: keys, units and buttons.
std::map<std::string, int> StillDown(const std::vector<InputCall>& calls) {
    std::map<std::string, int> down;
    const auto press = [&down](const std::string& what, bool up) {
        if (!up) {
            ++down[what];
        } else if (--down[what] == 0) {
            down.erase(what);
        }
    };
    for (const InputCall& c : calls) {
        std::string line = Described(c);
        if (const size_t at = line.find(" at "); at != std::string::npos) line.erase(at);
        if (c.kind != InputCall::Post) {
            const size_t last = line.rfind(' ');
            if (line.compare(last + 1, std::string::npos, "down") == 0) press(line.substr(0, last), false);
            if (line.compare(last + 1, std::string::npos, "up") == 0) press(line.substr(0, last), true);
        } else if (c.message == kWmKeyDown || c.message == kWmKeyUp) {
            press("posted vk " + std::to_string(c.wParam), c.message == kWmKeyUp);
        } else if (c.message == kWmLButtonDown || c.message == kWmLButtonUp ||
                   c.message == kWmLButtonDblClk) {
            press("posted left", c.message == kWmLButtonUp);
        }
    }
    return down;
}

struct SequenceJobTest : testing::DesktopTest {};

// Every press, hold, character and wait is due on the pass's deadlines, not on the time
// sending took; the step's wait follows each of its doings, the gap each pass but the last,
// and nothing waits after the last step of the last pass.
TEST_F(SequenceJobTest, EveryPressCharacterAndWaitIsDueOnTheSchedule) {
    SequenceJob job(injector, InputMode::Office,
                    {Click(Point{300, 400}, 20, 100, 2), Key("A", 30, 50), Text("a😀中", 10, 70)},
                    Passes(2, 1000));
    job.Prepare();
    FakeStop stop;
    stop.workPerWait = 0.003;
    const RunOutcome outcome = RunSteps(job, stop, [](long long) {});
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.done, 2);
    EXPECT_EQ(stop.DeadlinesMs(),
              (std::vector<long long>{20,   120,  140,  240,  270,  320,  330,  340,  350, 420,  //
                                      1420,                                                      //
                                      1440, 1540, 1560, 1660, 1690, 1740, 1750, 1760, 1770}));
    const std::vector<std::string> pass = {
        "left down",    "left up",        "left down",      "left up",        "vk 41 down",
        "vk 41 up",     "unit 0061 down", "unit 0061 up",   "unit D83D down", "unit DE00 down",
        "unit D83D up", "unit DE00 up",   "unit 4E2D down", "unit 4E2D up",
    };
    std::vector<std::string> onePass = pass;
    // Office mode: each press carries its point, and so does its release.
    onePass[0] = onePass[2] = "left down at 300,400";
    onePass[1] = onePass[3] = "left up at 300,400";
    std::vector<std::string> expected = onePass;
    expected.insert(expected.end(), onePass.begin(), onePass.end());
    EXPECT_EQ(Described(desktop.Calls()), expected);
}

// Office and game mode move the pointer to a step's point only when it is elsewhere; a step
// at the pointer clicks where it is.
TEST_F(SequenceJobTest, ThePointerMovesOnlyWhenItIsElsewhere) {
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        desktop.ClearCalls();
        desktop.cursor = {300, 400};
        SequenceJob job(
            injector, mode,
            {Click(Point{300, 400}, 0, 0), Click(Point{10, 20}, 0, 0, 2), Click(std::nullopt, 0, 0)},
            Passes(2, 0));
        job.Prepare();
        FakeStop stop;
        RunSteps(job, stop, [](long long) {});
        std::vector<std::string> moves;
        for (const std::string& line : Described(desktop.Calls())) {
            if (line.rfind("move", 0) == 0) moves.push_back(line);
        }
        EXPECT_EQ(moves, (std::vector<std::string>{"move 10,20", "move 300,400", "move 10,20"}));
        EXPECT_EQ(desktop.cursor, (Point{10, 20}));
    }
}

// A move takes the system a while: the pointer goes to the next step's point before the wait
// for that step, so that the press leaves on its deadline.
TEST_F(SequenceJobTest, ThePointerGoesToTheNextPointBeforeTheWaitForIt) {
    desktop.cursor = {0, 0};
    SequenceJob job(injector, InputMode::Office, {Click(Point{10, 20}, 5, 50), Click(Point{30, 40}, 5, 50)},
                    Passes(2, 100));
    job.Prepare();
    FakeStop stop;
    std::vector<size_t> callsAtWait;
    stop.onWait = [&] { callsAtWait.push_back(desktop.Calls().size()); };
    RunSteps(job, stop, [](long long) {});
    EXPECT_EQ(Described(desktop.Calls()),
              (std::vector<std::string>{"left down at 10,20", "left up at 10,20", "move 30,40", "left down at 30,40",
                                        "left up at 30,40", "move 10,20", "left down at 10,20", "left up at 10,20",
                                        "move 30,40", "left down at 30,40", "left up at 30,40"}));
    // Holds, waits and the gap: each wait after a press finds the next point's move made.
    EXPECT_EQ(callsAtWait, (std::vector<size_t>{1, 3, 4, 6, 6, 7, 9, 10}));
    // The run put the pointer at each point itself: a move to the next one needs no look first.
    EXPECT_EQ(desktop.cursorLooks, 0);
}

// A wait too short for a move: an office press carries its point instead of a move ahead that
// would end after its deadline; game mode, whose press cannot carry it, moves ahead all the same.
// How long a move takes is learned from the moves made.
TEST_F(SequenceJobTest, AWaitTooShortForAMoveLeavesItToAnOfficePress) {
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        desktop.ClearCalls();
        desktop.cursor = {0, 0};
        FakeStop stop;
        desktop.onCall = [&stop](const platform::InputCall& call) {
            if (call.kind == platform::InputCall::SetCursor) stop.now += 0.002;
        };
        SequenceJob job(injector, mode, {Click(Point{10, 20}, 5, 50), Click(Point{30, 40}, 5, 1)}, Passes(2, 0));
        job.Prepare();
        RunSteps(job, stop, [](long long) {});
        desktop.onCall = nullptr;
        EXPECT_EQ(Described(desktop.Calls()),
                  mode == InputMode::Office
                      ? (std::vector<std::string>{"left down at 10,20", "left up at 10,20", "move 30,40",
                                                  "left down at 30,40", "left up at 30,40", "left down at 10,20",
                                                  "left up at 10,20", "move 30,40", "left down at 30,40",
                                                  "left up at 30,40"})
                      : (std::vector<std::string>{"move 10,20", "left down", "left up", "move 30,40", "left down",
                                                  "left up", "move 10,20", "left down", "left up", "move 30,40",
                                                  "left down", "left up"}));
    }
}

// Something moved the pointer between the move ahead and the press, and again during the hold
// (the user, or a late move of the system's): the press acts at its point all the same, carrying
// it in office mode, after a move of its own in game mode; an office release carries it too.
TEST_F(SequenceJobTest, APressFindingThePointerElsewhereStillActsAtItsPoint) {
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        desktop.ClearCalls();
        desktop.cursor = {10, 20};
        SequenceJob job(injector, mode, {Click(Point{10, 20}, 5, 50), Click(Point{30, 40}, 5, 50)}, Passes(1, 0));
        job.Prepare();
        FakeStop stop;
        stop.onWait = [&] {
            if (desktop.cursor == Point{30, 40}) desktop.cursor = {500, 500};
        };
        RunSteps(job, stop, [](long long) {});
        EXPECT_EQ(Described(desktop.Calls()),
                  mode == InputMode::Office
                      ? (std::vector<std::string>{"left down at 10,20", "left up at 10,20", "move 30,40",
                                                  "left down at 30,40", "left up at 30,40"})
                      : (std::vector<std::string>{"left down", "left up", "move 30,40", "move 30,40", "left down",
                                                  "left up"}));
    }
}

// Post mode: a step at a point goes to the window picked there while it lives, else to the
// one under the point; a step without one to the window of the nearest step above with a
// point, else to the foreground's; the pointer stays where it is.
TEST_F(SequenceJobTest, PostModePostsEachStepToItsWindow) {
    constexpr WindowHandle kUnder = 0x200, kPicked = 0x300, kGone = 0x400;
    desktop.AddWindow(kUnder, "Edit");
    desktop.windows[kUnder].area = {500, 500, 700, 700};
    desktop.windows[kUnder].clientOrigin = {500, 500};
    desktop.AddWindow(kPicked, "Edit");
    SequenceStep picked = Click(Point{600, 650}, 0, 0);
    picked.pickedWindow = kPicked;
    SequenceStep pickedGone = Click(Point{510, 520}, 0, 0);
    pickedGone.pickedWindow = kGone;
    SequenceJob job(injector, InputMode::Post,
                    {Key("A", 0, 0), pickedGone, Text("中😀", 0, 0), picked, Key("B", 0, 0)}, Passes(1, 0));
    job.Prepare();
    EXPECT_EQ(job.StepWindows(), (std::vector<WindowHandle>{kTarget, kUnder, kUnder, kPicked, kPicked}));
    EXPECT_EQ(job.targetWindow, kTarget);
    FakeStop stop;
    RunSteps(job, stop, [](long long) {});
    EXPECT_EQ(Described(desktop.Calls()), (std::vector<std::string>{
                                              "post 100 0100 41",  // WM_KEYDOWN A to the foreground
                                              "post 100 0101 41",
                                              "post 200 0201 0",  // WM_LBUTTONDOWN under the point
                                              "post 200 0202 0",
                                              "post 200 0102 4E2D",  // WM_CHAR per UTF-16 unit
                                              "post 200 0102 D83D",
                                              "post 200 0102 DE00",
                                              "post 300 0201 0",  // the picked window
                                              "post 300 0202 0",
                                              "post 300 0100 42",
                                              "post 300 0101 42",
                                          }));
    EXPECT_EQ(desktop.Calls()[2].lParam, 20 << 16 | 10);  // (510, 520) in the window's client area
    EXPECT_EQ(desktop.cursor, (Point{150, 260}));

    // A step with no window: the run does not start (the runner says so).
    desktop.foreground = 0;
    SequenceJob lost(injector, InputMode::Post, {Key("A", 0, 0), Click(Point{600, 650}, 0, 0)}, Passes(1, 0));
    lost.Prepare();
    EXPECT_EQ(lost.targetWindow, 0u);
}

// However a run ends, at any of its waits, nothing it pressed stays down; a pass counts once
// it is whole.
TEST_F(SequenceJobTest, AStopAtAnyWaitReleasesEverythingAndCountsWholePasses) {
    const std::vector<SequenceStep> steps = {Click(Point{300, 400}, 20, 10, 1, "鼠标左键双击"),
                                             Key("A", 30, 10), Text("x😀", 15, 10)};
    // The first pass: the double click's hold, gap, hold and wait (4), the key's hold and wait
    // (2), the characters' holds and the wait (3); then the gap (the 10th); the second pass
    // without its last wait (8).
    constexpr int kWaitsToTheGap = 10, kWaits = 18;
    desktop.windows[kTarget].area = desktop.screen;  // post mode's window under the point
    for (const InputMode mode : {InputMode::Office, InputMode::Post}) {
        for (int wait = 1; wait <= kWaits; ++wait) {
            desktop.ClearCalls();
            SequenceJob job(injector, mode, steps, Passes(2, 100));
            job.Prepare();
            FakeStop stop = FakeStop::AtWait(wait);
            const RunOutcome outcome = RunSteps(job, stop, [](long long) {});
            EXPECT_EQ(static_cast<int>(stop.deadlines.size()), wait);
            const auto down = StillDown(desktop.Calls());
            EXPECT_TRUE(down.empty()) << "wait " << wait << ": " << down.begin()->first;
            EXPECT_GT(desktop.Calls().size(), 0u);
            EXPECT_FALSE(outcome.completed);
            EXPECT_EQ(outcome.done, wait < kWaitsToTheGap ? 0 : 1) << "wait " << wait;
        }
    }
}

TEST_F(SequenceJobTest, ItTellsWhereItIs) {
    SequenceJob job(injector, InputMode::Office, {Key("A", 0, 0), Click(std::nullopt, 0, 0, 3)},
                    Passes(2, 0));
    std::vector<std::string> positions;
    job.ListenForPosition([&](const std::string& at) { positions.push_back(at); });
    FakeStop stop;
    RunSteps(job, stop, [](long long) {});
    EXPECT_EQ(positions, (std::vector<std::string>{"第 1 遍 第 1 步", "第 1 遍 第 2 步", "第 2 遍 第 1 步",
                                                   "第 2 遍 第 2 步"}));
}

TEST(Utf16Characters, ASurrogatePairIsOneCharacter) {
    EXPECT_EQ(Utf16Characters("a中😀"), (std::vector<std::u16string>{u"a", u"中", u"😀"}));
    EXPECT_EQ(Utf16Characters(""), std::vector<std::u16string>{});
}

}  // namespace
}  // namespace klikzo
