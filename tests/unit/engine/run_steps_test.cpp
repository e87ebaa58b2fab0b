#include "engine/run_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/replay_job.h"
#include "desktop_test.h"
#include "fake_stop.h"
#include "platform/fake/fake_input_system.h"
#include "platform/win32_constants.h"
#include "model/mouse_actions.h"

namespace klikzo {
namespace {

using namespace win;
using platform::FakeInputSystem;
using platform::InputCall;
using testing::FakeStop;

// What is still down after these calls, and whether anything went down at all.
struct Held {
    std::set<std::string> down;
    bool pressedAny = false;
};

Held HeldAfter(const std::vector<InputCall>& calls) {
    Held held;
    auto press = [&held](const std::string& what, bool up) {
        if (up) {
            held.down.erase(what);
        } else {
            held.down.insert(what);
            held.pressedAny = true;
        }
    };
    for (const InputCall& c : calls) {
        switch (c.kind) {
            case InputCall::Keyboard:
                press((c.key.flags & kKeyEventScanCode) ? "scan " + std::to_string(c.key.scan)
                                                        : "vk " + std::to_string(c.key.vk),
                      (c.key.flags & kKeyEventKeyUp) != 0);
                break;
            case InputCall::Mouse:
                if (c.mouse.flags & (kMouseEventLeftDown | kMouseEventLeftUp)) {
                    press("left", (c.mouse.flags & kMouseEventLeftUp) != 0);
                }
                if (c.mouse.flags & (kMouseEventRightDown | kMouseEventRightUp)) {
                    press("right", (c.mouse.flags & kMouseEventRightUp) != 0);
                }
                break;
            case InputCall::Post:
                if (c.message == kWmKeyDown || c.message == kWmKeyUp) {
                    press("posted vk " + std::to_string(c.wParam), c.message == kWmKeyUp);
                } else if (c.message == kWmLButtonDown || c.message == kWmLButtonUp) {
                    press("posted left", c.message == kWmLButtonUp);
                }
                break;
            default:
                break;
        }
    }
    return held;
}

// Shift down, A pressed and released, the left button down: a recording stopped
// with F9 while Shift and the button were held.
SharedEventList EndsHoldingShiftAndTheButton() {
    auto events = std::make_shared<EventList>();
    events->Append(RecordedEvent::Key(0.0, true, 0x10, 0x2A));
    events->Append(RecordedEvent::Key(0.1, true, 0x41, 0x1E));
    events->Append(RecordedEvent::Key(0.2, false, 0x41, 0x1E));
    events->Append(RecordedEvent::Button(0.3, 0, true, 5, 5));
    return events;
}

struct EndPaths : testing::DesktopTest {};

TEST_F(EndPaths, EveryPressIsReleasedHoweverTheRunEnds) {
    using Make = std::function<std::unique_ptr<Job>(InputInjector&)>;
    const Make keyJob = [](InputInjector& i) { return std::make_unique<KeyJob>(i, 3, 100, InputMode::Office, 0x41); };
    const Make gameKeyJob = [](InputInjector& i) { return std::make_unique<KeyJob>(i, 3, 100, InputMode::Game, 0x41); };
    const Make postKeyJob = [](InputInjector& i) { return std::make_unique<KeyJob>(i, 3, 100, InputMode::Post, 0x41); };
    const Make doubleClick = [](InputInjector& i) {
        return std::make_unique<MouseJob>(i, 3, 100, InputMode::Office, MouseActionNames()[3]);
    };
    const Make rightClick = [](InputInjector& i) {
        return std::make_unique<MouseJob>(i, 0, 10, InputMode::Game, MouseActionNames()[1]);
    };
    const Make replay = [](InputInjector& i) {
        return std::make_unique<ReplayJob>(i, 2, 500, InputMode::Office, EndsHoldingShiftAndTheButton(), false);
    };
    const Make postReplay = [](InputInjector& i) {
        return std::make_unique<ReplayJob>(i, 2, 500, InputMode::Post, EndsHoldingShiftAndTheButton(), false);
    };
    const Make turboReplay = [](InputInjector& i) {
        return std::make_unique<ReplayJob>(i, 1, 0, InputMode::Game, EndsHoldingShiftAndTheButton(), true);
    };
    struct Case {
        const char* name;
        Make job;
        FakeStop stop;
        int failAtCall;  // an input call that throws; 0 for none
        bool throws;
    };
    const Case cases[] = {
        {"key job completed", keyJob, FakeStop(), 0, false},
        {"key job stopped during the hold", gameKeyJob, FakeStop::AtWait(1), 0, false},
        {"key job stopped between repetitions", keyJob, FakeStop::AtWait(2), 0, false},
        {"posted key job stopped during the hold", postKeyJob, FakeStop::AtWait(3), 0, false},
        {"key job whose release throws", keyJob, FakeStop(), 2, true},
        {"double click stopped in its gap", doubleClick, FakeStop::AtWait(2), 0, false},
        {"click stopped during the hold", rightClick, FakeStop::AtWait(5), 0, false},
        {"click whose release throws", rightClick, FakeStop(), 4, true},
        {"replay completed holding Shift and a button", replay, FakeStop(), 0, false},
        {"replay stopped between passes", replay, FakeStop::AtWait(5), 0, false},
        {"replay stopped during a pause", replay, FakeStop::AtWait(3), 0, false},
        {"replay stopped before an event", replay, FakeStop::AtLook(4), 0, false},
        {"replay whose third event throws", replay, FakeStop(), 3, true},
        {"posted replay stopped during a pause", postReplay, FakeStop::AtWait(3), 0, false},
        {"posted replay completed", postReplay, FakeStop(), 0, false},
        {"turbo replay completed", turboReplay, FakeStop(), 0, false},
    };
    for (const Case& c : cases) {
        desktop.ClearCalls();
        desktop.failAtCall = c.failAtCall;
        std::unique_ptr<Job> job = c.job(injector);
        job->Prepare();
        FakeStop stop = c.stop;
        bool threw = false;
        try {
            RunSteps(*job, stop, [](long long) {});
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws) << c.name;
        const Held held = HeldAfter(desktop.Calls());
        EXPECT_TRUE(held.pressedAny) << c.name;
        EXPECT_TRUE(held.down.empty()) << c.name << ": " << *held.down.begin();
    }
}

// A press counts once its down went out, though the stop came during its hold; a replay
// counts its whole passes.
TEST_F(EndPaths, AStoppedRunCountsEveryPressThatWentOut) {
    const auto keys = [this] { return std::make_unique<KeyJob>(injector, 3, 100, InputMode::Office, 0x41); };
    const auto doubleClicks = [this] {
        return std::make_unique<MouseJob>(injector, 3, 100, InputMode::Office, MouseActionNames()[3]);
    };
    const auto replay = [this] {
        return std::make_unique<ReplayJob>(injector, 2, 500, InputMode::Office, EndsHoldingShiftAndTheButton(), false);
    };
    struct Case {
        const char* name;
        std::unique_ptr<Job> job;
        FakeStop stop;
        long long done;
    };
    Case cases[] = {
        {"key stopped during the first hold", keys(), FakeStop::AtWait(1), 1},
        {"key stopped between the presses", keys(), FakeStop::AtWait(2), 1},
        {"key stopped during the second hold", keys(), FakeStop::AtWait(3), 2},
        {"double click stopped in its gap", doubleClicks(), FakeStop::AtWait(2), 1},
        {"replay stopped in its first pass", replay(), FakeStop::AtWait(3), 0},
        {"replay stopped between its passes", replay(), FakeStop::AtWait(5), 1},
    };
    for (Case& c : cases) {
        c.job->Prepare();
        const RunOutcome outcome = RunSteps(*c.job, c.stop, [](long long) {});
        EXPECT_EQ(outcome.done, c.done) << c.name;
        EXPECT_FALSE(outcome.completed) << c.name;
    }
}

TEST_F(EndPaths, TheNextStepIsDueOneDelayAfterThePreviousStepsLastDeadline) {
    KeyJob job(injector, 3, 100, InputMode::Office, 0x41);
    job.Prepare();
    FakeStop stop;
    stop.workPerWait = 0.004;  // sending takes time; the schedule does not move for it
    const RunOutcome outcome = RunSteps(job, stop, [](long long) {});
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.done, 3);
    // hold 30, delay 100, hold 30, delay 100, hold 30
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{30, 130, 160, 260, 290}));
}

// A run that starts later waits for its start on the counter, and its whole schedule counts from
// there; a start already gone is at once; a stop during the wait sends nothing.
TEST_F(EndPaths, ARunThatStartsLaterKeepsItsScheduleFromItsStart) {
    const struct {
        const char* name;
        double startIn;  // seconds from the run's beginning
        int stopAtWait;
        std::vector<long long> deadlinesMs;
        size_t calls;
    } cases[] = {
        {"in 3 s", 3.0, 0, {3000, 3030, 3130, 3160}, 4},
        {"gone", -1.0, 0, {30, 130, 160}, 4},
        {"stopped while waiting", 3.0, 1, {3000}, 0},
    };
    for (const auto& c : cases) {
        desktop.ClearCalls();
        KeyJob job(injector, 2, 100, InputMode::Office, 0x41);
        job.Prepare();
        FakeStop stop = c.stopAtWait != 0 ? FakeStop::AtWait(c.stopAtWait) : FakeStop();
        job.startAt = FakeStop::kStart + c.startIn;
        const RunOutcome outcome = RunSteps(job, stop, [](long long) {});
        EXPECT_EQ(stop.DeadlinesMs(), c.deadlinesMs) << c.name;
        EXPECT_EQ(desktop.Calls().size(), c.calls) << c.name;
        EXPECT_EQ(outcome.completed, c.stopAtWait == 0) << c.name;
    }
}

// A time limit counts from the first step: a wait that would end after it ends at it, a hold
// under way is cut there, everything is released, and the seconds left are heard at each whole
// second of the limit.
TEST_F(EndPaths, ATimeLimitEndsTheRunAtItsDeadlineWithEverythingReleased) {
    const struct {
        const char* name;
        std::uint32_t count, delayMs;
        int holdMs;
        double limitSeconds, startIn;
        int stopAtWait;
        std::vector<long long> deadlinesMs;
        std::vector<long long> secondsLeft;
        bool timeUp;
        long long done;
    } cases[] = {
        {"a hold cut at the limit", 0, 0, 3000, 2, 0, 0, {1000, 2000}, {1}, true, 1},
        {"holds of 3 s, 4 s", 0, 0, 3000, 4, 0, 0, {1000, 2000, 3000, 4000}, {3, 2, 1}, true, 2},
        {"a delay cut at the limit", 2, 5000, 30, 1, 0, 0, {30, 1000}, {}, true, 1},
        {"a count that ends first", 2, 100, 30, 10, 0, 0, {30, 130, 160}, {}, false, 2},
        {"after a delayed start", 0, 0, 3000, 2, 3, 0, {3000, 4000, 5000}, {1}, true, 1},
        {"the stop before the limit", 0, 0, 3000, 4, 0, 2, {1000, 2000}, {3}, false, 1},
    };
    for (const auto& c : cases) {
        desktop.ClearCalls();
        PressTiming timing;
        timing.holdMs = c.holdMs;
        KeyJob job(injector, c.count, c.delayMs, InputMode::Office, 0x41, timing);
        job.Prepare();
        job.timeLimitSeconds = c.limitSeconds;
        if (c.startIn > 0) job.startAt = FakeStop::kStart + c.startIn;
        FakeStop stop = c.stopAtWait != 0 ? FakeStop::AtWait(c.stopAtWait) : FakeStop();
        std::vector<long long> heard;
        RunListener listener;
        listener.timeLeft = [&](long long left) { heard.push_back(left); };
        const RunOutcome outcome = RunSteps(job, stop, listener);
        EXPECT_EQ(stop.DeadlinesMs(), c.deadlinesMs) << c.name;
        EXPECT_EQ(heard, c.secondsLeft) << c.name;
        EXPECT_EQ(outcome.timeUp, c.timeUp) << c.name;
        EXPECT_FALSE(outcome.completed && outcome.timeUp) << c.name;
        EXPECT_EQ(outcome.done, c.done) << c.name;
        const Held held = HeldAfter(desktop.Calls());
        EXPECT_TRUE(held.pressedAny) << c.name;
        EXPECT_TRUE(held.down.empty()) << c.name;
    }
}

// Who listens hears of the first step once its wait is over, and never when the stop came first.
TEST_F(EndPaths, TheBeginningIsToldOnlyOnceTheStartsWaitIsOver) {
    for (const int stopAtWait : {0, 1}) {
        KeyJob job(injector, 1, 0, InputMode::Office, 0x41);
        job.Prepare();
        job.startAt = FakeStop::kStart + 3;
        FakeStop stop = stopAtWait != 0 ? FakeStop::AtWait(stopAtWait) : FakeStop();
        double begunAt = 0;
        RunListener listener;
        listener.begun = [&] { begunAt = stop.now; };
        const RunOutcome outcome = RunSteps(job, stop, listener);
        EXPECT_EQ(outcome.begun, stopAtWait == 0);
        EXPECT_EQ(begunAt, stopAtWait == 0 ? FakeStop::kStart + 3 : 0.0);
    }
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

using namespace win;
using platform::InputCall;
using testing::FakeStop;

struct Extras : testing::DesktopTest {};

// The schedule stays on deadlines: each press is due one hold plus one drawn delay
// after the one before, so the draws set the rhythm and no overhead adds up.
TEST_F(Extras, EachPressIsDueAHoldAndADrawnDelayAfterTheOneBefore) {
    PressTiming timing;
    timing.holdMs = 30;
    timing.jitterMs = 20;
    timing.seed = 5;
    KeyJob job(injector, 50, 50, InputMode::Office, 0x41, timing);
    FakeStop stop;
    stop.workPerWait = 0.0005;  // sending takes time; the deadlines do not move for it
    ASSERT_TRUE(RunSteps(job, stop, [](long long) {}).completed);
    RandomDraws same(5);
    double due = FakeStop::kStart;
    ASSERT_EQ(stop.deadlines.size(), 99u);  // a hold each, a delay between
    for (size_t i = 0; i < stop.deadlines.size(); ++i) {
        due += i % 2 == 0 ? 0.030 : same.DelayMs(50, 20) / 1000;
        EXPECT_NEAR(stop.deadlines[i], due, 1e-9) << i;
    }
}

TEST_F(Extras, AHoldOfZeroPressesAndReleasesBackToBack) {
    PressTiming timing;
    timing.holdMs = 0;
    for (const bool mouse : {false, true}) {
        desktop.ClearCalls();
        std::unique_ptr<Job> job;
        if (mouse) {
            job = std::make_unique<MouseJob>(injector, 2, 10, InputMode::Office, MouseActionNames()[3], timing);
        } else {
            job = std::make_unique<KeyJob>(injector, 2, 10, InputMode::Office, 0x41, timing);
        }
        FakeStop stop;
        RunSteps(*job, stop, [](long long) {});
        // Only the delays wait: a double click's gap, and the 10 ms between the steps.
        EXPECT_EQ(stop.DeadlinesMs(), mouse ? (std::vector<long long>{40, 50, 90}) : (std::vector<long long>{10}));
        EXPECT_EQ(desktop.Calls().size(), mouse ? 8u : 4u);
        EXPECT_FALSE(HeldAfter(desktop.Calls()).down.size());
    }
}

// In office and game mode each click goes to the point; in post mode the messages carry the point in the target's client coordinates and the
// pointer stays where it is.
TEST_F(Extras, ClicksAtAPointGoThereInEveryMode) {
    ClickPlace place;
    place.point = platform::Point{300, 400};
    place.screen = desktop.screen;
    for (const InputMode mode : {InputMode::Office, InputMode::Game, InputMode::Post}) {
        desktop.ClearCalls();
        desktop.cursor = {150, 260};
        MouseJob job(injector, 2, 0, mode, MouseActionNames()[0], PressTiming{}, place);
        if (mode == InputMode::Post) job.AimAtWindow(kTarget, "");
        job.Prepare();
        FakeStop stop;
        RunSteps(job, stop, [](long long) {});
        const auto calls = desktop.Calls();
        if (mode == InputMode::Post) {
            ASSERT_EQ(calls.size(), 4u);
            for (const InputCall& c : calls) {
                EXPECT_EQ(c.window, kTarget);
                EXPECT_EQ(c.lParam, 200 << 16 | 200);  // (300, 400) less the client origin (100, 200)
            }
            EXPECT_EQ(desktop.cursor, (platform::Point{150, 260}));
        } else {
            // Office mode: each press carries the point; game mode moves the pointer once, and the
            // second click finds it there.
            EXPECT_EQ(testing::MouseEventPoints(calls, {150, 260}),
                      (std::vector<platform::Point>(4, platform::Point{300, 400})));
            EXPECT_EQ(calls.size(), mode == InputMode::Office ? 4u : 5u);
            if (mode == InputMode::Office) {
                EXPECT_TRUE(calls[0].Moves() && calls[2].Moves());
            } else {
                EXPECT_EQ(calls[0].kind, InputCall::SetCursor);
            }
            EXPECT_EQ(desktop.cursor, (platform::Point{300, 400}));
        }
    }
}

TEST_F(Extras, ARandomAreaDrawsEachClickFromTheDiscAroundThePoint) {
    ClickPlace place;
    place.point = platform::Point{300, 400};
    place.areaRadius = 10;
    place.screen = desktop.screen;
    PressTiming timing;
    timing.seed = 11;
    MouseJob job(injector, 200, 0, InputMode::Office, MouseActionNames()[0], timing, place);
    FakeStop stop;
    RunSteps(job, stop, [](long long) {});
    std::set<std::pair<int, int>> points;
    for (const InputCall& c : desktop.Calls()) {
        if (!c.Moves()) continue;
        EXPECT_LE(std::hypot(c.point.x - 300, c.point.y - 400), 10.0);
        points.insert({c.point.x, c.point.y});
    }
    EXPECT_GE(points.size(), 50u);

    // Without a fixed point, the disc lies around where the pointer was as the run began.
    ClickPlace aroundPointer;
    aroundPointer.areaRadius = 5;
    aroundPointer.screen = desktop.screen;
    desktop.cursor = {150, 260};
    desktop.ClearCalls();
    MouseJob pointer(injector, 50, 0, InputMode::Office, MouseActionNames()[0], timing, aroundPointer);
    pointer.Prepare();
    FakeStop again;
    RunSteps(pointer, again, [](long long) {});
    int moved = 0;
    for (const InputCall& c : desktop.Calls()) {
        if (c.Moves()) {
            EXPECT_LE(std::hypot(c.point.x - 150, c.point.y - 260), 5.0);
            ++moved;
        }
    }
    EXPECT_GE(moved, 10);
}

// Event i is due at the pass's start plus t(i) / s; turbo wins over the speed.
TEST_F(Extras, AReplaysSpeedDividesItsTimes) {
    auto events = std::make_shared<EventList>();
    events->Append(RecordedEvent::Key(0.0, true, 0x41, 0x1E));
    events->Append(RecordedEvent::Key(1.0, false, 0x41, 0x1E));
    events->Append(RecordedEvent::Key(3.0, true, 0x42, 0x30));
    events->Append(RecordedEvent::Key(3.5, false, 0x42, 0x30));
    const struct {
        double speed;
        bool turbo;
        std::vector<long long> ms;
    } cases[] = {
        {1, false, {0, 1000, 3000, 3500}},
        {2, false, {0, 500, 1500, 1750}},
        {0.5, false, {0, 2000, 6000, 7000}},
        {4, true, {}},
    };
    for (const auto& c : cases) {
        ReplayJob job(injector, 1, 0, InputMode::Office, events, c.turbo, c.speed);
        FakeStop stop;
        RunSteps(job, stop, [](long long) {});
        EXPECT_EQ(stop.DeadlinesMs(), c.ms) << c.speed;
    }
}

}  // namespace
}  // namespace klikzo
