#include "capture/hook_hub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/app_messages.h"
#include "platform/clock.h"
#include "platform/owned_payload.h"
#include "platform/injection_marker.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_hook_system.h"
#include "platform/fake/fake_message_poster.h"
#include "platform/win32_constants.h"

namespace klikzo {
namespace {

using namespace win;
using platform::HookAnswer;
using platform::Point;

constexpr platform::WindowHandle kOwner = 0x55;
constexpr std::uint32_t kF8 = 0x77, kF9 = 0x78, kA = 0x41;

SharedEventList OneEvent(EventFamily family) {
    auto list = std::make_shared<EventList>();
    RecordedEvent event{};
    event.family = family;
    list->Append(event);
    return list;
}

struct Hub : ::testing::Test {
    platform::FakeFileSystem files;
    DataFolder folder{files};
    Log log{files, folder};
    platform::FakeHookSystem hooks;
    platform::FakeMessagePoster poster;
    HookHub hub{hooks, poster, log};
    double now = 10.0;
    Recorder recorder{[this] { return now; }};

    void SetUp() override {
        ASSERT_TRUE(hub.Install(kOwner));
        hub.SetHotkeys(kF8, kF9);
    }
    void TearDown() override {
        // Take the payloads over, as the window does.
        for (const auto& m : poster.Messages()) {
            if (m.message == UM_KEY_MACRO || m.message == UM_MOUSE_MACRO) {
                platform::TakePayload<SharedEventList>(m.lParam);
            }
        }
    }
    std::vector<std::uint32_t> Posted() {
        std::vector<std::uint32_t> numbers;
        for (const auto& m : poster.Messages()) numbers.push_back(m.message);
        return numbers;
    }
};

TEST_F(Hub, HotkeyPressesAreConsumedAndReported) {
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8), HookAnswer::Consume);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8), HookAnswer::Consume);  // auto-repeat reports again
    EXPECT_EQ(hooks.Key(kWmKeyUp, kF8), HookAnswer::PassOn);     // the release goes on
    EXPECT_EQ(hooks.Key(kWmSysKeyDown, kF9), HookAnswer::Consume);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_HOTKEY_START, UM_HOTKEY_START, UM_HOTKEY_STOP}));
    for (const auto& m : poster.Messages()) {
        EXPECT_EQ(m.window, kOwner);
        EXPECT_EQ(m.wParam, 0u);
        EXPECT_EQ(m.lParam, 0);
    }
}

TEST_F(Hub, OwnInputIsIgnoredCompletely) {
    hub.SetBindings({{kA, OneEvent(EventFamily::Key)}}, {{0, OneEvent(EventFamily::Mouse)}});
    hub.AttachRecorder(&recorder);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF9, 0, kInjectionMarker), HookAnswer::PassOn);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kA, 0, kInjectionMarker), HookAnswer::PassOn);
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {1, 1}, 0, kInjectionMarker), HookAnswer::PassOn);
    hub.DetachRecorder();
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {1, 1}, 0, kInjectionMarker), HookAnswer::PassOn);
    EXPECT_TRUE(poster.Messages().empty());
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(Hub, OtherProgramsSynthesisedInputCountsAsTheUsers) {
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8, 0, 0x12345678), HookAnswer::Consume);
}

TEST_F(Hub, BoundKeyReportsItsRecordingAndStillReachesThePrograms) {
    const auto bound = OneEvent(EventFamily::Key);
    hub.SetBindings({{kA, bound}}, {});
    EXPECT_EQ(hooks.Key(kWmKeyDown, kA), HookAnswer::PassOn);
    EXPECT_EQ(hooks.Key(kWmKeyUp, kA), HookAnswer::PassOn);
    const auto messages = poster.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, UM_KEY_MACRO);
    EXPECT_EQ(messages[0].wParam, kA);
    const auto* payload = reinterpret_cast<SharedEventList*>(messages[0].lParam);
    ASSERT_TRUE(payload && *payload);
    EXPECT_EQ(payload->get(), bound.get());  // the list itself, shared, not a copy
    EXPECT_EQ((**payload)[0].family, EventFamily::Key);
}

TEST_F(Hub, HotkeysWinOverBindingsAndStartOverStop) {
    hub.SetBindings({{kF8, OneEvent(EventFamily::Key)}}, {});
    hub.SetHotkeys(kF8, kF8);
    hooks.Key(kWmKeyDown, kF8);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_HOTKEY_START}));
}

TEST_F(Hub, NoHotkeysLeavesEveryKeyToBindingsAndRecorder) {
    hub.SetHotkeys(0, 0);
    hub.SetBindings({{kF8, OneEvent(EventFamily::Key)}}, {});
    hub.AttachRecorder(&recorder);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8, 0x42), HookAnswer::PassOn);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_KEY_MACRO}));
    hub.DetachRecorder();
    ASSERT_EQ(recorder.TakeEvents().size(), 1u);
}

TEST_F(Hub, RecorderGetsEverythingButTheHotkeys) {
    hub.AttachRecorder(&recorder);
    hooks.Key(kWmKeyDown, kF8);
    hooks.Key(kWmKeyUp, kF8);  // the release of what started the recording
    hooks.Key(kWmKeyDown, kA, 0x1E);
    hooks.Mouse(kWmMouseMove, {50, 60});
    hooks.Mouse(kWmRButtonDown, {50, 60});
    hooks.Mouse(kWmMouseWheel, {50, 60}, 0xFF880000u);
    hooks.Mouse(0x020B /* XBUTTONDOWN */, {50, 60});
    hooks.Key(kWmKeyUp, kF9);  // the release of a stop that came while the window was busy
    hub.DetachRecorder();
    hooks.Key(kWmKeyDown, kA);
    const EventList events = recorder.TakeEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].scan, 0x1Eu);
    EXPECT_EQ(events[1].action, EventAction::Move);
    EXPECT_EQ(events[2].button, 1);
    EXPECT_EQ(events[3].delta, -120);
}

TEST_F(Hub, BoundButtonWhileRecordingIsRecordedNotFired) {
    hub.SetBindings({{kA, OneEvent(EventFamily::Key)}}, {{0, OneEvent(EventFamily::Mouse)}});
    hub.AttachRecorder(&recorder);
    hooks.Mouse(kWmLButtonDown, {5, 5});
    hooks.Key(kWmKeyDown, kA);  // a bound key fires and is recorded
    hub.DetachRecorder();
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_KEY_MACRO}));
    EXPECT_EQ(recorder.TakeEvents().size(), 2u);
}

TEST_F(Hub, BoundButtonsFireOnPressOnly) {
    hub.SetBindings({}, {{2, OneEvent(EventFamily::Mouse)}});
    hooks.Mouse(kWmMButtonDown, {0, 0});
    hooks.Mouse(kWmMButtonUp, {0, 0});
    hooks.Mouse(kWmLButtonDown, {0, 0});
    const auto messages = poster.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, UM_MOUSE_MACRO);
    EXPECT_EQ(messages[0].wParam, 2u);
    hub.ClearBindings();
    hooks.Mouse(kWmMButtonDown, {0, 0});
    EXPECT_EQ(poster.Messages().size(), 1u);
}

TEST_F(Hub, ABoundButtonPressedOnTheProgramsOwnWindowFiresNothing) {
    hub.SetBindings({}, {{0, OneEvent(EventFamily::Mouse)}, {1, OneEvent(EventFamily::Mouse)}});
    std::vector<Point> asked;
    // Klikzo's window covers x < 100.
    hub.SetOwnWindowAt([&asked](Point p) {
        asked.push_back(p);
        return p.x < 100;
    });
    const struct {
        std::uint32_t message;
        Point point;
        bool fires;
    } cases[] = {
        {kWmLButtonDown, {10, 20}, false},
        {kWmRButtonDown, {99, 0}, false},
        {kWmLButtonDown, {100, 20}, true},
        {kWmRButtonDown, {500, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + " at " + std::to_string(c.point.x));
        const size_t before = poster.Messages().size();
        EXPECT_EQ(hooks.Mouse(c.message, c.point),
                  HookAnswer::PassOn);  // the click itself reaches the window
        EXPECT_EQ(poster.Messages().size() - before, c.fires ? 1u : 0u);
    }
    // Only presses of bound buttons look at the desktop.
    hooks.Mouse(kWmMButtonDown, {10, 20});
    hooks.Mouse(kWmLButtonUp, {10, 20});
    hooks.Mouse(kWmMouseMove, {10, 20});
    EXPECT_EQ(asked.size(), 4u);
}

TEST_F(Hub, FailedPostsFreeTheirCopies) {
    hub.SetBindings({{kA, OneEvent(EventFamily::Key)}}, {{0, OneEvent(EventFamily::Mouse)}});
    poster.accept = false;
    hooks.Key(kWmKeyDown, kA);
    hooks.Mouse(kWmLButtonDown, {0, 0});
    EXPECT_TRUE(poster.Messages().empty());  // and the leak checker finds nothing
}

TEST(HubInstall, AHalfInstallIsUndoneAndLogged) {
    platform::FakeFileSystem files;
    DataFolder folder{files};
    Log log{files, folder};
    platform::FakeHookSystem hooks;
    platform::FakeMessagePoster poster;
    hooks.failMouse = true;
    hooks.failureCode = 5;
    HookHub hub{hooks, poster, log};
    EXPECT_FALSE(hub.Install(kOwner));
    EXPECT_FALSE(hooks.KeyboardHookInstalled());
    EXPECT_FALSE(hooks.MouseHookInstalled());
    EXPECT_EQ(files.files["/app/clicker.log"], "安装全局钩子失败（错误 5）\r\n");
    hooks.failMouse = false;
    EXPECT_TRUE(hub.Install(kOwner));
    const int installs = hooks.installs;
    EXPECT_TRUE(hub.Install(kOwner));  // nothing to do
    EXPECT_EQ(hooks.installs, installs);
    hub.Uninstall();
    EXPECT_FALSE(hooks.KeyboardHookInstalled());
}

// The hooks run on a thread of their own: once DetachRecorder returns, that
// thread no longer touches the recorder, which may then be taken and destroyed.
TEST_F(Hub, ADetachedRecorderIsNoLongerFedFromTheHookThread) {
    hub.AttachRecorder(&recorder);
    std::atomic<bool> done{false};
    std::atomic<int> rounds{0};
    std::thread hookThread([&] {
        while (!done) {
            hooks.Key(kWmKeyDown, kA, 0x1E);
            hooks.Mouse(kWmMouseMove, {1, 1});
            ++rounds;
        }
    });
    while (recorder.Count() < 100) std::this_thread::yield();
    hub.DetachRecorder();
    const size_t atDetach = recorder.Count();
    // A hundred more rounds of the hook thread, every one after the detach.
    const int detachedAt = rounds;
    while (rounds < detachedAt + 100) std::this_thread::yield();
    EXPECT_EQ(recorder.Count(), atDetach);
    done = true;
    hookThread.join();
}

// The stop hotkey stops the engine from the hook thread itself, before the
// window (which may be busy) hears of it; nothing else does.
TEST_F(Hub, TheStopHotkeyActsAtOnceAndOurOwnInputIsCounted) {
    int stops = 0;
    std::vector<std::uint32_t> postedBeforeStop;
    hub.SetStopAction([&] {
        ++stops;
        postedBeforeStop = Posted();
    });
    hooks.Key(kWmKeyDown, kF8);
    hooks.Key(kWmKeyDown, kA);
    hooks.Key(kWmKeyUp, kF9);
    hooks.Key(kWmKeyDown, kF9, 0, kInjectionMarker);  // our own F9 is no stop
    EXPECT_EQ(stops, 0);
    hooks.Key(kWmKeyDown, kF9);
    EXPECT_EQ(stops, 1);
    // The window hears of the stop before the engine can post its end.
    EXPECT_EQ(postedBeforeStop, (std::vector<std::uint32_t>{UM_HOTKEY_START, UM_HOTKEY_STOP}));
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_HOTKEY_START, UM_HOTKEY_STOP}));

    const std::uint64_t seen = hub.OwnInputSeen();
    hooks.Mouse(kWmLButtonDown, {1, 1}, 0, kInjectionMarker);
    hooks.Key(kWmKeyUp, kA, 0, kInjectionMarker);
    hooks.Key(kWmKeyUp, kA);
    EXPECT_EQ(hub.OwnInputSeen(), seen + 2);
}

TEST_F(Hub, ReinstallPutsBothHooksBackForTheSameOwner) {
    hooks.RemoveKeyboardHook();
    hooks.RemoveMouseHook();
    ASSERT_TRUE(hub.Reinstall());
    EXPECT_TRUE(hooks.KeyboardHookInstalled());
    EXPECT_TRUE(hooks.MouseHookInstalled());
    hooks.Key(kWmKeyDown, kF8);
    ASSERT_EQ(poster.Messages().size(), 1u);
    EXPECT_EQ(poster.Messages()[0].window, kOwner);
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// Hold-to-run: the start hotkey's first press starts, its repeats while held do
// nothing more, and its release stops as the stop hotkey would (the engine first,
// from the hook thread). Without it, the release passes and nothing stops.
TEST_F(Hub, WithHoldToRunTheStartHotkeysReleaseStops) {
    int stops = 0;
    hub.SetStopAction([&] { ++stops; });
    hub.SetHoldToRun(true);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8), HookAnswer::Consume);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8), HookAnswer::Consume);  // X repeats a held key
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8), HookAnswer::Consume);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(hooks.Key(kWmKeyUp, kF8), HookAnswer::Consume);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_HOTKEY_START, UM_HOTKEY_STOP}));
    EXPECT_EQ(hooks.Key(kWmKeyUp, kF8), HookAnswer::PassOn);  // a release without its press stops nothing
    EXPECT_EQ(stops, 1);

    hub.SetHoldToRun(false);
    hooks.Key(kWmKeyDown, kF8);
    hooks.Key(kWmKeyDown, kF8);
    EXPECT_EQ(hooks.Key(kWmKeyUp, kF8), HookAnswer::PassOn);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_HOTKEY_START, UM_HOTKEY_STOP, UM_HOTKEY_START,
                                                    UM_HOTKEY_START}));
}

// The picking click and its release reach nobody; the point goes to the window.
// Esc or the stop hotkey cancels; our own input never picks.
TEST_F(Hub, APickTakesTheNextLeftClickAndEscOrTheStopHotkeyCancelsIt) {
    hub.ArmPick();
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {5, 5}, 0, kInjectionMarker), HookAnswer::PassOn);
    EXPECT_EQ(hooks.Mouse(kWmRButtonDown, {5, 5}), HookAnswer::PassOn);
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {-1200, 300}), HookAnswer::Consume);
    EXPECT_FALSE(hub.Picking());
    EXPECT_EQ(hooks.Mouse(kWmLButtonUp, {-1200, 300}), HookAnswer::Consume);
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {7, 7}), HookAnswer::PassOn);  // one click only
    EXPECT_EQ(hooks.Mouse(kWmLButtonUp, {7, 7}), HookAnswer::PassOn);
    const auto picked = poster.Messages();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].message, UM_POINT_PICKED);
    EXPECT_EQ(ScreenPointX(picked[0].lParam), -1200);
    EXPECT_EQ(ScreenPointY(picked[0].lParam), 300);

    poster.Take();
    hub.ArmPick();
    EXPECT_EQ(hooks.Key(kWmKeyDown, kA), HookAnswer::PassOn);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kVkEscape), HookAnswer::Consume);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kVkEscape), HookAnswer::PassOn);  // once cancelled, Esc is Esc
    hub.ArmPick();
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF9), HookAnswer::Consume);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_PICK_CANCELLED, UM_PICK_CANCELLED, UM_HOTKEY_STOP}));
    EXPECT_EQ(hooks.Mouse(kWmLButtonDown, {1, 1}), HookAnswer::PassOn);
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// The hook reports the side of a modifier; a hotkey or a bound key chosen by the
// plain name answers to either side, one chosen by its side only to that side.
TEST_F(Hub, PlainModifiersMatchEitherSideAsHotkeysAndBoundKeys) {
    constexpr std::uint32_t kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;
    constexpr std::uint32_t kLShift = 0xA0, kRShift = 0xA1, kLCtrl = 0xA2, kRCtrl = 0xA3;
    constexpr std::uint32_t kLAlt = 0xA4, kRAlt = 0xA5;
    struct Case {
        std::uint32_t start, stop, pressed, posted;
    };
    const Case cases[] = {
        {kCtrl, kShift, kLCtrl, UM_HOTKEY_START}, {kCtrl, kShift, kRCtrl, UM_HOTKEY_START},
        {kCtrl, kShift, kLShift, UM_HOTKEY_STOP}, {kCtrl, kShift, kRShift, UM_HOTKEY_STOP},
        {kF8, kAlt, kLAlt, UM_HOTKEY_STOP},       {kF8, kAlt, kRAlt, UM_HOTKEY_STOP},
        {kLShift, kF9, kLShift, UM_HOTKEY_START}, {kLShift, kF9, kRShift, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << "/" << c.stop << " pressed " << c.pressed);
        poster.Take();
        hub.SetHotkeys(c.start, c.stop);
        const HookAnswer answer = hooks.Key(kWmKeyDown, c.pressed);
        hooks.Key(kWmKeyUp, c.pressed);
        EXPECT_EQ(answer, c.posted != 0 ? HookAnswer::Consume : HookAnswer::PassOn);
        EXPECT_EQ(Posted(), c.posted != 0 ? std::vector<std::uint32_t>{c.posted} : std::vector<std::uint32_t>{});
    }

    hub.SetHotkeys(kF8, kF9);
    poster.Take();
    hub.SetBindings({{kCtrl, OneEvent(EventFamily::Key)}, {kRShift, OneEvent(EventFamily::Key)}}, {});
    for (const std::uint32_t key : {kLCtrl, kRCtrl, kLShift, kRShift}) hooks.Key(kWmKeyDown, key);
    std::vector<std::uintptr_t> fired;
    for (const auto& m : poster.Messages()) {
        if (m.message == UM_KEY_MACRO) fired.push_back(m.wParam);
    }
    EXPECT_EQ(fired, (std::vector<std::uintptr_t>{kLCtrl, kRCtrl, kRShift}));
}

// Hold-to-run with SHIFT: either side's release stops. A release that never came (let
// go over the lock screen) leaves no stuck hold: the next press, after a pause longer
// than any repeat's, starts again; repeats within the pause still do nothing.
TEST_F(Hub, HoldToRunAnswersEitherSideAndANewPressAfterAMissedReleaseStartsAgain) {
    int stops = 0;
    hub.SetStopAction([&] { ++stops; });
    hub.SetHoldToRun(true);
    hub.SetHotkeys(0x10, kF9);
    hooks.timeMs = 1000;
    hooks.Key(kWmKeyDown, 0xA1);
    EXPECT_EQ(hooks.Key(kWmKeyUp, 0xA1), HookAnswer::Consume);
    EXPECT_EQ(stops, 1);

    hub.SetHotkeys(kF8, kF9);
    poster.Take();
    hooks.timeMs = 0xFFFFFF00u;  // the system's stamp wraps
    hooks.Key(kWmKeyDown, kF8);
    hooks.timeMs += 500;  // the keyboard's delay before it repeats
    hooks.Key(kWmKeyDown, kF8);
    hooks.timeMs += 30;
    hooks.Key(kWmKeyDown, kF8);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_HOTKEY_START}));
    // The release went elsewhere; the user comes back and presses again.
    hooks.timeMs += HookHub::kLongestRepeatGapMs + 1;
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF8), HookAnswer::Consume);
    hooks.timeMs += 400;
    hooks.Key(kWmKeyDown, kF8);
    EXPECT_EQ(Posted(), (std::vector<std::uint32_t>{UM_HOTKEY_START, UM_HOTKEY_START}));
    EXPECT_EQ(hooks.Key(kWmKeyUp, kF8), HookAnswer::Consume);
    EXPECT_EQ(stops, 2);
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// The user's mouse, moved too far from a watching run's pointer, stops the run on the hook
// thread and tells the window after; our own marked moves, and moves while nothing watches, do not.
TEST_F(Hub, AUserMoveAwayFromAWatchingRunsPointerStopsItOnce) {
    int stops = 0;
    hub.SetStopAction([&] { ++stops; });
    PointerWatch watch;
    hub.SetPointerWatch(&watch);
    hooks.Mouse(kWmMouseMove, {500, 500});
    watch.Arm(30);
    watch.Begin({100, 100});
    EXPECT_EQ(hooks.Mouse(kWmMouseMove, {900, 900}, 0, kInjectionMarker), HookAnswer::PassOn);
    EXPECT_EQ(hooks.Mouse(kWmMouseMove, {110, 110}), HookAnswer::PassOn);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(hooks.Mouse(kWmMouseMove, {150, 100}), HookAnswer::PassOn);  // the move itself goes on
    hooks.Mouse(kWmMouseMove, {300, 100});
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Posted(), std::vector<std::uint32_t>{UM_POINTER_MOVED});
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// A delayed start counts from the start hotkey's press as the hooks saw it; a repeat of the
// held key with hold-to-run is no press.
TEST_F(Hub, TheStartHotkeysPressIsStampedOnTheCounter) {
    EXPECT_EQ(hub.StartPressedAt(), 0.0);
    const double before = NowSeconds();
    hooks.Key(kWmKeyDown, kF8);
    const double pressed = hub.StartPressedAt();
    EXPECT_GE(pressed, before - 1e-6);
    EXPECT_LE(pressed, NowSeconds() + 1e-6);
    hub.SetHoldToRun(true);
    hooks.Key(kWmKeyDown, kF8);  // held: a repeat
    EXPECT_EQ(hub.StartPressedAt(), pressed);
}

}  // namespace
}  // namespace klikzo
