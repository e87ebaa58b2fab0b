#include "engine/input_channel.h"

#include <gtest/gtest.h>

#include "desktop_test.h"
#include "fake_stop.h"
#include "platform/fake/fake_input_system.h"
#include "platform/injection_marker.h"
#include "platform/win32_constants.h"

namespace klikzo {
namespace {

using namespace win;
using platform::FakeInputSystem;
using platform::InputCall;
using testing::FakeStop;

struct Channel : testing::DesktopTest {
    InputChannel Make(InputMode mode, WindowHandle target = kTarget) {
        InputChannel channel(injector, mode);
        channel.SetTarget(target);
        return channel;
    }
    std::vector<InputCall> Calls() { return desktop.Calls(); }
};

TEST_F(Channel, PressKeyHoldsThenReleases) {
    FakeStop stop;
    Pacer pacer(stop);
    EXPECT_TRUE(Make(InputMode::Office).PressKey(0x41, 30, pacer));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].key.flags, 0u);
    EXPECT_EQ(calls[1].key.flags, kKeyEventKeyUp);
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{30}));
}

TEST_F(Channel, StopDuringAHoldStillReleasesTheKey) {
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        desktop.ClearCalls();
        auto stop = FakeStop::AtWait(1);
        Pacer pacer(stop);
        EXPECT_FALSE(Make(mode).PressKey(0x41, 30, pacer));
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_TRUE(calls[1].key.flags & kKeyEventKeyUp);
    }
}

TEST_F(Channel, PostModeSendsNothingAndPostsToTheTargetOnly) {
    FakeStop stop;
    Pacer pacer(stop);
    EXPECT_TRUE(Make(InputMode::Post).PressKey(0x27, 30, pacer));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, InputCall::Post);
    EXPECT_EQ(calls[0].window, kTarget);
    EXPECT_EQ(calls[0].message, kWmKeyDown);
    EXPECT_EQ(calls[0].wParam, 0x27u);
    EXPECT_EQ(calls[0].lParam, 0x014D0001);
    EXPECT_EQ(calls[1].message, kWmKeyUp);
    EXPECT_EQ(static_cast<std::uint32_t>(calls[1].lParam), 0xC14D0001u);
}

TEST_F(Channel, NothingToSendStillTakesTheHoldTime) {
    FakeStop stop;
    Pacer pacer(stop);
    EXPECT_TRUE(Make(InputMode::Office).PressKey(0, 30, pacer));
    EXPECT_TRUE(Make(InputMode::Post, 0).PressKey(0x41, 30, pacer));  // no target
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{30, 60}));
}

TEST_F(Channel, DoubleClickIsTwoClicksWithAFortyMillisecondGap) {
    FakeStop stop;
    Pacer pacer(stop);
    EXPECT_TRUE(Make(InputMode::Office).ClickButton(1, 30, true, pacer));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    const std::uint32_t expected[] = {kMouseEventRightDown, kMouseEventRightUp, kMouseEventRightDown,
                                      kMouseEventRightUp};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].mouse.flags, expected[i]);
        EXPECT_EQ(calls[i].mouse.dx, 0);
        EXPECT_EQ(calls[i].mouse.data, 0u);
        EXPECT_EQ(calls[i].mouse.extraInfo, kInjectionMarker);
    }
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{30, 70, 100}));
}

TEST_F(Channel, StopInADoubleClickNeverStartsTheSecondClick) {
    for (int stopAt : {1, 2}) {  // during the first hold, during the gap
        desktop.ClearCalls();
        auto stop = FakeStop::AtWait(stopAt);
        Pacer pacer(stop);
        EXPECT_FALSE(Make(InputMode::Game).ClickButton(0, 30, true, pacer));
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 2u) << stopAt;
        EXPECT_EQ(calls[0].mouse.flags, kMouseEventLeftDown);
        EXPECT_EQ(calls[1].mouse.flags, kMouseEventLeftUp);
    }
}

TEST_F(Channel, PostModeClicksCarryTheCursorInClientCoordinates) {
    FakeStop stop;
    Pacer pacer(stop);
    EXPECT_TRUE(Make(InputMode::Post).ClickButton(2, 30, false, pacer));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, kWmMButtonDown);
    EXPECT_EQ(calls[1].message, kWmMButtonUp);
    EXPECT_EQ(calls[0].wParam, 0u);
    EXPECT_EQ(calls[0].lParam, (60 << 16) | 50);
}

// Windows makes a double click from input, never from posted messages: post mode
// posts the second press as one where the target's class takes double clicks.
TEST_F(Channel, PostModeDoubleClicksAreDoubleClicksWhereTheClassTakesThem) {
    struct Case {
        std::uint32_t classStyle;
        int button;
        std::vector<std::uint32_t> messages;
    };
    const Case cases[] = {
        {0, 0, {kWmLButtonDown, kWmLButtonUp, kWmLButtonDown, kWmLButtonUp}},
        {kClassStyleDoubleClicks, 0, {kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk, kWmLButtonUp}},
        {kClassStyleDoubleClicks | 0x0003, 1, {kWmRButtonDown, kWmRButtonUp, kWmRButtonDblClk, kWmRButtonUp}},
        {kClassStyleDoubleClicks, 2, {kWmMButtonDown, kWmMButtonUp, kWmMButtonDblClk, kWmMButtonUp}},
    };
    for (const Case& c : cases) {
        desktop.windows[kTarget].classStyle = c.classStyle;
        desktop.ClearCalls();
        FakeStop stop;
        Pacer pacer(stop);
        InputChannel channel = Make(InputMode::Post);
        channel.AimAt({130, 230});
        EXPECT_TRUE(channel.ClickButton(c.button, 30, true, pacer));
        std::vector<std::uint32_t> messages;
        for (const auto& call : Calls()) {
            messages.push_back(call.message);
            EXPECT_EQ(call.lParam, (30 << 16) | 30);
        }
        EXPECT_EQ(messages, c.messages) << c.classStyle << " " << c.button;
    }
    // Input makes its own: office mode sends two plain clicks.
    desktop.ClearCalls();
    FakeStop stop;
    Pacer pacer(stop);
    EXPECT_TRUE(Make(InputMode::Office).ClickButton(0, 30, true, pacer));
    for (const auto& call : Calls()) EXPECT_EQ(call.kind, InputCall::Mouse);
}

// A post-mode target that another program closed ends the run, whatever is posted.
TEST_F(Channel, PostingToAClosedTargetThrowsAndReleasesTheRestAll) {
    InputChannel channel = Make(InputMode::Post);
    channel.Key(0x41, false);
    channel.Button(0, false, 0);
    channel.Button(1, false, 0);
    desktop.CloseWindow(kTarget);
    desktop.ClearCalls();
    EXPECT_THROW(channel.Key(0x42, false), TargetClosed);
    EXPECT_THROW(channel.Button(0, true, 0), TargetClosed);
    EXPECT_THROW(channel.Wheel(120), TargetClosed);
    EXPECT_THROW(channel.ReleaseHeld(), TargetClosed);
    EXPECT_FALSE(channel.HoldsAnything());
    EXPECT_TRUE(Calls().empty());
    // A post that fails for another reason (a full queue) is no reason to stop.
    desktop.AddWindow(0x300, "Busy");
    desktop.queuesFull = true;
    InputChannel busy = Make(InputMode::Post, 0x300);
    EXPECT_NO_THROW(busy.Key(0x41, false));
}

// A target that is not per-monitor aware reads its clicks in its own scale.
TEST_F(Channel, PostedClicksCarryThePointInTheTargetsScale) {
    desktop.windows[kTarget].scale = {platform::DpiAwareness::Unaware, 144, 144};
    InputChannel channel = Make(InputMode::Post);
    channel.AimAt({100 + 150, 200 + 90});  // 150, 90 physical pixels into the client area
    channel.Button(0, false, 0);
    channel.Wheel(120);  // in screen coordinates, as the target reads the screen
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].lParam, (60 << 16) | 100);
    EXPECT_EQ(calls[1].lParam, (193 << 16) | 166);
}

TEST_F(Channel, WheelAndMovesPerMode) {
    Make(InputMode::Office).Wheel(-120);
    Make(InputMode::Post).Wheel(-120);
    Make(InputMode::Post, 0).Wheel(120);
    Make(InputMode::Game).MoveCursor(7, 8);
    Make(InputMode::Post).MoveCursor(9, 9);  // post mode leaves the cursor alone
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].mouse.flags, kMouseEventWheel);
    EXPECT_EQ(calls[0].mouse.data, static_cast<std::uint32_t>(-120));
    EXPECT_EQ(calls[1].message, kWmMouseWheel);
    EXPECT_EQ(calls[2].kind, InputCall::SetCursor);
    EXPECT_EQ(calls[2].point, (platform::Point{7, 8}));
}

// A press or a turn at a point acts there: in office mode it carries the point in its one
// event, whatever came between, and so does the click's release; game mode moves the pointer
// first, only when it is elsewhere. A release of what is held at a stop goes where the pointer
// is, not to a point aimed for later.
TEST_F(Channel, APressAtAPointActsThere) {
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        desktop.ClearCalls();
        desktop.cursor = {150, 260};
        InputChannel channel = Make(mode);
        channel.AimAt({700, 500});
        channel.Key(0x41, false);
        channel.Button(0, false, 0);
        channel.Button(0, true, 0);
        channel.AimAt({700, 500});  // there already
        channel.Button(1, false, 0);
        channel.AimAt({10, 10});
        channel.Wheel(120);
        channel.AimAt({20, 20});
        channel.ReleaseHeld();
        const auto calls = Calls();
        const auto points = testing::MouseEventPoints(calls, {150, 260});
        ASSERT_EQ(points.size(), 5u);
        EXPECT_EQ(points, (std::vector<platform::Point>{{700, 500}, {700, 500}, {700, 500}, {10, 10}, {10, 10}}));
        std::vector<bool> carried, set;
        for (const auto& call : calls) {
            if (call.kind == InputCall::Mouse) carried.push_back(call.Moves());
            if (call.kind == InputCall::SetCursor) set.push_back(true);
        }
        if (mode == InputMode::Office) {
            // The presses, the turn and the click's release carry their point; the stop's release does not.
            EXPECT_EQ(carried, (std::vector<bool>{true, true, true, true, false}));
            EXPECT_TRUE(set.empty());
            EXPECT_EQ(calls[1].mouse.flags,
                      kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk | kMouseEventLeftDown);
            EXPECT_EQ(calls[1].mouse.extraInfo, kInjectionMarker);
        } else {
            EXPECT_EQ(carried, std::vector<bool>(5, false));
            EXPECT_EQ(set.size(), 2u);  // to (700, 500) once, then to (10, 10)
        }
    }
}


// An office click at a point is let go there, even after something moved the pointer (game mode
// lets go where the pointer is); a release aimed at the pointer (a replayed drag's, after its
// moves) is let go where the pointer is.
TEST_F(Channel, AReleaseGoesWhereItsPressWentUnlessAimedAtThePointer) {
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        for (const bool drag : {false, true}) {
            desktop.ClearCalls();
            desktop.cursor = {150, 260};
            InputChannel channel = Make(mode);
            channel.AimAt({700, 500});
            channel.Button(0, false, 0);
            if (drag) {
                channel.MoveCursor(720, 530);
                channel.AimAtPointer();
            } else {
                desktop.SetCursorPosition(1, 1);  // the user, say
            }
            channel.Button(0, true, 0);
            const auto points = testing::MouseEventPoints(Calls(), {150, 260});
            ASSERT_EQ(points.size(), 2u);
            const platform::Point left = drag ? platform::Point{720, 530}
                                         : mode == InputMode::Office ? platform::Point{700, 500}
                                                                     : platform::Point{1, 1};
            EXPECT_EQ(points[1], left);
        }
    }
}

// A press at a point maps it on the screens as they are: looked at once, and again after the
// window heard of a change, never with the screens of before.
TEST_F(Channel, APressAtAPointMapsOnTheScreensAsTheyAreNow) {
    const auto pressedAt = [this](platform::Point at) {
        desktop.ClearCalls();
        InputChannel channel = Make(InputMode::Office);
        channel.AimAt(at);
        channel.Button(0, false, 0);
        channel.Button(0, true, 0);
        return testing::MouseEventPoints(Calls(), {0, 0}).front();
    };
    desktop.screen = {0, 0, 1920, 1080};
    EXPECT_EQ(pressedAt({700, 500}), (platform::Point{700, 500}));
    desktop.screen = {-1920, 0, 1920, 1080};  // a screen added on the left
    injector.ScreensChanged();
    EXPECT_EQ(pressedAt({-700, 500}), (platform::Point{-700, 500}));
    EXPECT_EQ(pressedAt({1900, 1000}), (platform::Point{1900, 1000}));
}

// Every way a run puts the pointer somewhere is told to the watch on the user's mouse first,
// so that none of them reads as the user's move.
TEST_F(Channel, EveryMoveOfTheRunIsKnownAsItsOwn) {
    const platform::Point far{900, 700};
    const struct {
        const char* name;
        InputMode mode;
        void (*move)(InputChannel&, platform::Point);
    } cases[] = {
        {"office press at a point", InputMode::Office,
         [](InputChannel& c, platform::Point p) { c.AimAt(p), c.Button(0, false, 0); }},
        {"game press at a point", InputMode::Game,
         [](InputChannel& c, platform::Point p) { c.AimAt(p), c.Button(0, false, 0); }},
        {"move ahead", InputMode::Game, [](InputChannel& c, platform::Point p) { c.MoveAheadTo(p); }},
        {"recorded move", InputMode::Office, [](InputChannel& c, platform::Point p) { c.MoveCursor(p.x, p.y); }},
    };
    for (const auto& c : cases) {
        desktop.cursor = {150, 260};
        injector.Pointer().Arm(30);
        injector.Pointer().Begin({150, 260});
        InputChannel channel = Make(c.mode);
        c.move(channel, far);
        EXPECT_EQ(desktop.cursor, far) << c.name;
        EXPECT_FALSE(injector.Pointer().UserMovedAway(far)) << c.name;
        EXPECT_TRUE(injector.Pointer().UserMovedAway({400, 300})) << c.name << ": a move elsewhere is the user's";
        injector.Pointer().End();
        channel.ReleaseHeld();
    }
}

TEST_F(Channel, ReleaseHeldLetsGoOfWhatIsDownInTheChannelsMode) {
    for (const InputMode mode : {InputMode::Office, InputMode::Game, InputMode::Post}) {
        desktop.ClearCalls();
        InputChannel channel = Make(mode);
        channel.Key(0x41, false);
        channel.Key(0x44, false);
        channel.Key(0x44, true);
        channel.Button(1, false, 0);
        channel.Button(0, false, 0);
        channel.Button(0, true, 0);
        ASSERT_TRUE(channel.HoldsAnything());
        desktop.ClearCalls();
        channel.ReleaseHeld();
        EXPECT_FALSE(channel.HoldsAnything());
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 2u);  // A and the right button; D and the left one were released already
        if (mode == InputMode::Post) {
            EXPECT_EQ(calls[0].message, kWmKeyUp);
            EXPECT_EQ(calls[0].wParam, 0x41u);
            EXPECT_EQ(calls[1].message, kWmRButtonUp);
        } else {
            EXPECT_EQ(calls[0].kind, InputCall::Keyboard);
            EXPECT_TRUE(calls[0].key.flags & kKeyEventKeyUp);
            EXPECT_EQ(calls[0].key.flags & kKeyEventScanCode, mode == InputMode::Game ? kKeyEventScanCode : 0u);
            EXPECT_EQ(calls[1].mouse.flags, kMouseEventRightUp);
        }
        desktop.ClearCalls();
        channel.ReleaseHeld();
        EXPECT_TRUE(Calls().empty());  // nothing twice
    }
}

// One release the system refuses must not leave the others down.
TEST_F(Channel, ReleaseHeldLetsGoOfEverythingElseWhenOneReleaseIsRefusedAndSaysSoOnce) {
    InputChannel channel = Make(InputMode::Office);
    channel.Key(0x41, false);
    channel.Key(0x42, false);
    channel.Button(1, false, 0);
    desktop.refusedKey = 0x41;
    desktop.ClearCalls();
    EXPECT_THROW(channel.ReleaseHeld(), InputRefused);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].key.vk, 0x42u);
    EXPECT_TRUE(calls[0].key.flags & kKeyEventKeyUp);
    EXPECT_EQ(calls[1].mouse.flags, kMouseEventRightUp);
    EXPECT_FALSE(channel.HoldsAnything());  // tried once; not again at the next end
    EXPECT_NO_THROW(channel.ReleaseHeld());
}

TEST_F(Channel, RefusedInputThrowsAndIsNotCountedAsHeld) {
    desktop.refuseInput = true;
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        InputChannel channel = Make(mode);
        EXPECT_THROW(channel.Key(0x41, false), InputRefused);
        EXPECT_THROW(channel.Button(0, false, 0), InputRefused);
        EXPECT_THROW(channel.Wheel(120), InputRefused);
        EXPECT_FALSE(channel.HoldsAnything());
    }
    InputChannel posted = Make(InputMode::Post);
    posted.Key(0x41, false);  // messages go to the target whatever the foreground's rights
    EXPECT_TRUE(posted.HoldsAnything());
    EXPECT_EQ(injector.SentCount(), 0u);
}

}  // namespace
}  // namespace klikzo
