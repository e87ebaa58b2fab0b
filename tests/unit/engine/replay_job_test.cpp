#include "engine/replay_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "capture/recording_format.h"
#include "desktop_test.h"
#include "engine/run_steps.h"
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

constexpr std::uint32_t kAbsoluteMove = kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk;

// Events as a recording file's lines give them.
SharedEventList Events(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\n";
    auto events = std::make_shared<EventList>(ParseRecording(text));
    EXPECT_EQ(events->size(), lines.size());
    return events;
}

SharedEventList Evenly(int count, double apart) {
    auto events = std::make_shared<EventList>();
    for (int i = 0; i < count; ++i) events->Append(RecordedEvent::Key(i * apart, i % 2 == 0, 0x41, 0));
    return events;
}

struct Replay : testing::DesktopTest {
    ReplayJob MakeJob(SharedEventList events, InputMode mode = InputMode::Office, bool turbo = false) {
        return ReplayJob(injector, 1, 0, mode, std::move(events), turbo);
    }
    bool Play(ReplayJob& job, FakeStop& stop) {
        job.Prepare();
        Pacer pacer(stop);
        return job.Step(pacer).goOn;
    }
};

TEST_F(Replay, EachEventIsDueAtThePassStartPlusItsTimeStamp) {
    struct Case {
        const char* name;
        SharedEventList events;
        bool turbo;
        std::vector<long long> deadlinesUs;
    };
    const Case cases[] = {
        {"equal stamps play at once",
         Events({R"({"t": 0.5, "k": "x"})", R"({"t": 0.5, "k": "x"})", R"({"t": 1.0, "k": "x"})"}), false,
         {500000, 500000, 1000000}},
        {"turbo never waits",
         Events({R"({"t": 0.5, "k": "x"})", R"({"t": 0.5, "k": "x"})", R"({"t": 1.0, "k": "x"})"}), true, {}},
        {"a smaller stamp plays at once and lowers the reference",
         Events({R"({"t": 1.0, "k": "x"})", R"({"t": 0.2, "k": "x"})", R"({"t": 0.7, "k": "x"})"}), false,
         {1000000, 1000000, 1500000}},
        {"below a millisecond is kept, not rounded away",
         Events({R"({"t": 0.0004, "k": "x"})", R"({"t": 0.0019, "k": "x"})"}), false, {400, 1900}},
        {"missing, textual and endless stamps count as 0",
         Events({R"({"k": "x"})", R"({"t": "2", "k": "x"})", R"({"t": 1e999, "k": "x"})"}), false, {0, 0, 0}},
        {"a stamp before the start plays at once",
         Events({R"({"t": -3, "k": "x"})", R"({"t": 0.25, "k": "x"})"}), false, {0, 3250000}},
    };
    for (const auto& c : cases) {
        auto job = MakeJob(c.events, InputMode::Office, c.turbo);
        FakeStop stop;
        EXPECT_TRUE(Play(job, stop)) << c.name;
        EXPECT_EQ(stop.DeadlinesUs(), c.deadlinesUs) << c.name;
    }
}

TEST_F(Replay, TimeSpentSendingNeverAddsUp) {
    // 3 ms of work between waits, events 10 ms apart: every event still plays on time.
    auto job = MakeJob(Evenly(200, 0.010));
    FakeStop stop;
    stop.workPerWait = 0.003;
    ASSERT_TRUE(Play(job, stop));
    const auto deadlines = stop.DeadlinesUs();
    ASSERT_EQ(deadlines.size(), 200u);
    for (size_t i = 0; i < deadlines.size(); ++i) ASSERT_EQ(deadlines[i], static_cast<long long>(i) * 10000);
    EXPECT_NEAR(stop.now - FakeStop::kStart, 1.990, 1e-9);
}

TEST_F(Replay, LateEventsPlayAtOnceWithoutMovingTheSchedule) {
    // 25 ms of work between events 10 ms apart: always late, and the schedule stays.
    auto job = MakeJob(Evenly(10, 0.010));
    FakeStop stop;
    stop.workPerWait = 0.025;
    ASSERT_TRUE(Play(job, stop));
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_NEAR(stop.now - FakeStop::kStart, 0.250, 1e-9);  // the work alone
}

TEST_F(Replay, OfficeModePlaysEveryKindOfEvent) {
    auto job = MakeJob(Events({
        R"({"t": 0, "k": "mouse", "v": "MOVE", "x": 640.9, "y": -5})",
        R"({"t": 0, "k": "mouse", "v": "DOWN", "x": 1, "y": 1})",
        R"({"t": 0, "k": "mouse", "v": "UP", "b": "middle"})",
        R"({"t": 0, "k": "mouse", "v": "WHEEL", "d": -120})",
        R"({"t": 0, "k": "key", "v": "DOWN", "vk": 65, "s": 99})",
        R"({"t": 0, "k": "key", "vk": 65})",
        R"({"t": 0, "k": "key", "v": "UP", "vk": 0})",
        R"({"t": 0, "k": "key", "v": "UP"})",
        R"({"t": 0, "k": "mouse", "v": "JUMP"})",
        R"({"t": 0, "k": "mouse", "v": "MOVE", "x": 1e10, "y": -1e300})",
    }));
    FakeStop stop;
    ASSERT_TRUE(Play(job, stop));
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 9u);  // and, at the end of the pass, the release of key A and the left button
    EXPECT_EQ(calls[0].kind, InputCall::SetCursor);
    EXPECT_EQ(calls[0].point, (platform::Point{640, -5}));
    EXPECT_TRUE(calls[1].Moves());  // the press goes where it was recorded, in its own event
    EXPECT_EQ(calls[1].point, (platform::Point{1, 1}));
    EXPECT_EQ(calls[1].mouse.flags & ~kAbsoluteMove, kMouseEventLeftDown);  // no "b": left
    EXPECT_EQ(calls[2].mouse.flags, kMouseEventMiddleUp);  // no point: where the pointer is
    EXPECT_EQ(calls[3].mouse.flags, kMouseEventWheel);
    EXPECT_EQ(calls[3].mouse.data, static_cast<std::uint32_t>(-120));
    EXPECT_EQ(calls[4].key.vk, 0x41);
    EXPECT_EQ(calls[4].key.scan, 0x1E);  // the recorded "s" is never used
    EXPECT_EQ(calls[4].key.flags, 0u);
    EXPECT_EQ(calls[5].key.flags, 0u);  // no "v": a press
    EXPECT_EQ(calls[6].point, (platform::Point{INT32_MAX, INT32_MIN}));  // clamped, not wrapped
    EXPECT_EQ(calls[7].key.flags, kKeyEventKeyUp);
    EXPECT_EQ(calls[8].mouse.flags, kMouseEventLeftUp);
    for (const auto& call : calls) {
        const auto marker = call.kind == InputCall::Mouse ? call.mouse.extraInfo : call.key.extraInfo;
        if (call.kind != InputCall::SetCursor) {
            EXPECT_EQ(marker, kInjectionMarker);
        }
    }
}

TEST_F(Replay, OnlyRealKeyCodesArePlayed) {
    const char* lines[] = {
        R"({"k": "key", "v": "DOWN", "vk": 65536})", R"({"k": "key", "v": "DOWN", "vk": -1})",
        R"({"k": "key", "v": "DOWN", "vk": 255})",   R"({"k": "key", "v": "DOWN", "vk": 1e999})",
        R"({"k": "key", "v": "DOWN", "vk": 0.5})",   R"({"k": "key", "v": "DOWN", "vk": "65"})",
    };
    for (const char* line : lines) {
        desktop.ClearCalls();
        auto job = MakeJob(Events({line}));
        FakeStop stop;
        ASSERT_TRUE(Play(job, stop));
        EXPECT_TRUE(desktop.Calls().empty()) << line;
    }
    desktop.ClearCalls();
    auto edges = MakeJob(Events({R"({"k": "key", "v": "UP", "vk": 1})", R"({"k": "key", "v": "UP", "vk": 254.9})"}));
    FakeStop stop;
    ASSERT_TRUE(Play(edges, stop));
    ASSERT_EQ(desktop.Calls().size(), 2u);
    EXPECT_EQ(desktop.Calls()[1].key.vk, 254);
}

TEST_F(Replay, PostModeSkipsMovesAndDeliversToTheTargetOnly) {
    auto job = MakeJob(Events({
                       R"({"t": 0, "k": "mouse", "v": "MOVE", "x": 5, "y": 5})",
                       R"({"t": 0, "k": "mouse", "v": "DOWN", "b": "right", "x": 130, "y": 225})",
                       R"({"t": 0, "k": "mouse", "v": "UP", "b": "right", "x": 130, "y": 225})",
                       R"({"t": 0, "k": "mouse", "v": "WHEEL", "d": 120, "x": 140, "y": 235})",
                       R"({"t": 0, "k": "mouse", "v": "DOWN", "b": "right"})",
                       R"({"t": 0, "k": "mouse", "v": "UP", "b": "right"})",
                       R"({"t": 0, "k": "key", "v": "DOWN", "vk": 39})",
                       R"({"t": 0, "k": "key", "v": "UP", "vk": 39})",
                   }),
                   InputMode::Post);
    FakeStop stop;
    ASSERT_TRUE(Play(job, stop));
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 7u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.kind, InputCall::Post);
        EXPECT_EQ(call.window, kTarget);
    }
    EXPECT_EQ(calls[0].message, kWmRButtonDown);
    EXPECT_EQ(calls[0].lParam, (25 << 16) | 30);  // the recorded point, in client coordinates
    EXPECT_EQ(calls[1].message, kWmRButtonUp);
    EXPECT_EQ(calls[1].lParam, (25 << 16) | 30);
    EXPECT_EQ(calls[2].message, kWmMouseWheel);
    EXPECT_EQ(calls[2].lParam, (235 << 16) | 140);  // screen coordinates
    EXPECT_EQ(calls[3].lParam, (60 << 16) | 50);  // no point in the line: where the real cursor is
    EXPECT_EQ(calls[4].lParam, (60 << 16) | 50);
    EXPECT_EQ(calls[5].message, kWmKeyDown);
    EXPECT_EQ(calls[5].lParam, 0x014D0001);
    EXPECT_EQ(calls[6].message, kWmKeyUp);
}

// A press's or a wheel turn's recorded point is where it acts: office mode's event carries
// it, game mode moves the pointer there first unless it is there already (never an absolute
// event, which a game reading raw input may take for a jump); a line without a point acts
// where the pointer is.
TEST_F(Replay, ButtonsAndWheelsActWhereTheyWereRecorded) {
    struct Case {
        const char* line;
        platform::Point actsAt;
        bool gameMovesFirst;
    };
    const Case cases[] = {
        {R"({"k": "mouse", "v": "DOWN", "b": "left", "x": 300, "y": 400})", {300, 400}, true},
        {R"({"k": "mouse", "v": "UP", "b": "left", "x": 300, "y": 400})", {300, 400}, true},
        {R"({"k": "mouse", "v": "WHEEL", "d": 120, "x": 300, "y": 400})", {300, 400}, true},
        {R"({"k": "mouse", "v": "DOWN", "b": "left", "x": 150, "y": 260})", {150, 260}, false},  // there already
        {R"({"k": "mouse", "v": "DOWN", "b": "left"})", {150, 260}, false},
        {R"({"k": "mouse", "v": "WHEEL", "d": 120, "x": 300})", {150, 260}, false},
    };
    for (const InputMode mode : {InputMode::Office, InputMode::Game}) {
        for (const Case& c : cases) {
            desktop.cursor = {150, 260};
            desktop.ClearCalls();
            auto job = MakeJob(Events({c.line}), mode);
            FakeStop stop;
            ASSERT_TRUE(Play(job, stop));
            const auto calls = desktop.Calls();
            ASSERT_FALSE(calls.empty()) << c.line;
            EXPECT_EQ(testing::MouseEventPoints(calls, {150, 260}).front(), c.actsAt) << c.line;
            int setCursor = 0, carried = 0;
            for (const auto& call : calls) {
                setCursor += call.kind == InputCall::SetCursor;
                carried += call.Moves();
            }
            if (mode == InputMode::Office) {
                EXPECT_EQ(setCursor, 0) << c.line;
            } else {
                EXPECT_EQ(carried, 0) << c.line;
                EXPECT_EQ(setCursor, c.gameMovesFirst ? 1 : 0) << c.line;
            }
        }
    }
}

// A recorded double click replayed in post mode is posted as Windows would have made
// it from input: the second press a double click, judged by the system's double-click
// time (500 ms here) and rectangle (4 by 4 pixels around the first press).
TEST_F(Replay, PostModeMakesRecordedDoubleClicksDoubleClicks) {
    struct Press {
        double t;
        int x;
        const char* button;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;  // each a press and its release 10 ms later, at y 230
        std::vector<std::uint32_t> downs;
    };
    const Case cases[] = {
        {"a double click", {{0, 130, "left"}, {0.1, 130, "left"}}, {kWmLButtonDown, kWmLButtonDblClk}},
        {"two pixels off", {{0, 130, "left"}, {0.1, 132, "left"}}, {kWmLButtonDown, kWmLButtonDblClk}},
        {"three pixels off", {{0, 130, "left"}, {0.1, 133, "left"}}, {kWmLButtonDown, kWmLButtonDown}},
        {"just in time", {{0, 130, "left"}, {0.5, 130, "left"}}, {kWmLButtonDown, kWmLButtonDblClk}},
        {"too late", {{0, 130, "left"}, {0.51, 130, "left"}}, {kWmLButtonDown, kWmLButtonDown}},
        {"another button between",
         {{0, 130, "left"}, {0.1, 130, "right"}, {0.2, 130, "left"}},
         {kWmLButtonDown, kWmRButtonDown, kWmLButtonDown}},
        {"a third click starts over",
         {{0, 130, "left"}, {0.1, 130, "left"}, {0.2, 130, "left"}, {0.3, 130, "left"}},
         {kWmLButtonDown, kWmLButtonDblClk, kWmLButtonDown, kWmLButtonDblClk}},
        {"right", {{0, 130, "right"}, {0.1, 130, "right"}}, {kWmRButtonDown, kWmRButtonDblClk}},
    };
    desktop.windows[kTarget].classStyle = kClassStyleDoubleClicks;
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (const Press& p : c.presses) {
            for (const char* v : {"DOWN", "UP"}) {
                lines.push_back("{\"t\": " + std::to_string(p.t + (v[0] == 'U' ? 0.01 : 0)) +
                                ", \"k\": \"mouse\", \"v\": \"" + v + "\", \"b\": \"" + p.button +
                                "\", \"x\": " + std::to_string(p.x) + ", \"y\": 230}");
            }
        }
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        desktop.ClearCalls();
        auto job = MakeJob(std::make_shared<EventList>(ParseRecording(text)), InputMode::Post);
        FakeStop stop;
        ASSERT_TRUE(Play(job, stop));
        std::vector<std::uint32_t> downs;
        for (const auto& call : desktop.Calls()) {
            if (call.message != kWmLButtonUp && call.message != kWmRButtonUp) downs.push_back(call.message);
        }
        EXPECT_EQ(downs, c.downs) << c.name;
    }
}

TEST_F(Replay, StopDuringAPauseReleasesWhatTheRecordingHolds) {
    for (const InputMode mode : {InputMode::Office, InputMode::Post}) {
        desktop.ClearCalls();
        auto job = MakeJob(Events({
                           R"({"t": 0, "k": "key", "v": "DOWN", "vk": 65})",
                           R"({"t": 0, "k": "key", "v": "DOWN", "vk": 68})",
                           R"({"t": 0, "k": "key", "v": "UP", "vk": 68})",
                           R"({"t": 0, "k": "mouse", "v": "DOWN", "b": "left"})",
                           R"({"t": 5, "k": "key", "v": "UP", "vk": 65})",
                       }),
                       mode);
        auto stop = FakeStop::AtWait(5);  // the wait for the last event
        EXPECT_FALSE(Play(job, stop));
        EXPECT_EQ(stop.DeadlinesMs().back(), 5000);
        const auto calls = desktop.Calls();
        ASSERT_EQ(calls.size(), 6u);
        if (mode == InputMode::Office) {
            EXPECT_EQ(calls[4].key.vk, 0x41);
            EXPECT_EQ(calls[4].key.flags, kKeyEventKeyUp);
            EXPECT_EQ(calls[5].mouse.flags, kMouseEventLeftUp);
        } else {
            EXPECT_EQ(calls[4].message, kWmKeyUp);
            EXPECT_EQ(calls[4].wParam, 0x41u);
            EXPECT_EQ(calls[5].message, kWmLButtonUp);
        }
    }
}

TEST_F(Replay, AStopSeenBeforeAnEventPlaysNothingMore) {
    auto job = MakeJob(Events({R"({"t": 0, "k": "key", "v": "DOWN", "vk": 65})",
                           R"({"t": 0, "k": "key", "v": "UP", "vk": 65})"}));
    auto stop = FakeStop::AtLook(2);
    EXPECT_FALSE(Play(job, stop));
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 2u);  // the press, then its release because of the stop
    EXPECT_EQ(calls[1].key.flags, kKeyEventKeyUp);
}

TEST_F(Replay, APassThatEndsWithSomethingDownLetsGoOfIt) {
    auto job = MakeJob(Events({R"({"t": 0, "k": "key", "v": "DOWN", "vk": 16})",
                           R"({"t": 0.1, "k": "mouse", "v": "DOWN", "b": "right"})"}));
    FakeStop stop;
    ASSERT_TRUE(Play(job, stop));
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].key.vk, 0x10);
    EXPECT_EQ(calls[2].key.flags, kKeyEventKeyUp);
    EXPECT_EQ(calls[3].mouse.flags, kMouseEventRightUp);
}

// What the target of a post-mode replay gets of each key, as a line: "down 48",
// "down-untranslated 48" (marked as a key going up, which TranslateMessage makes
// no character of), "char H", "up 48".
std::vector<std::string> PostedKeys(const std::vector<InputCall>& calls) {
    std::vector<std::string> lines;
    for (const InputCall& call : calls) {
        char vk[8];
        std::snprintf(vk, sizeof vk, "%02X", static_cast<unsigned>(call.wParam));
        const bool untranslated = (static_cast<std::uint32_t>(call.lParam) & 0x80000000u) != 0;
        if (call.message == kWmKeyDown)
            lines.push_back((untranslated ? "down-untranslated " : "down ") + std::string(vk));
        if (call.message == kWmKeyUp) lines.push_back("up " + std::string(vk));
        if (call.message == kWmChar) {
            char text[8];
            std::snprintf(text, sizeof text, call.wParam < 0x80 ? "%c" : "U+%04X",
                          static_cast<unsigned>(call.wParam));
            lines.push_back(std::string("char ") + text);
        }
    }
    return lines;
}

// The target translates a posted key-down with its own keyboard state, where no
// posted modifier is down: a key whose character with the recording's modifiers is
// another comes with that character, once; every other key goes as it is.
TEST_F(Replay, PostModeTypesWhatTheRecordedModifiersMade) {
    constexpr int kLShift = 0xA0, kRShift = 0xA1, kLCtrl = 0xA2, kLAlt = 0xA4, kRAlt = 0xA5;
    constexpr int kCaps = 0x14, kLWin = 0x5B, kComma = 0xBC, kQuote = 0xDE;
    struct Case {
        const char* name;
        std::vector<int> keys;  // a key code pressed, its negative released
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {"a plain letter", {'E', -'E'}, {"down 45", "up 45"}},
        {"Shift+H",
         {kLShift, 'H', -'H', -kLShift},
         {"down A0", "down-untranslated 48", "char H", "up 48", "up A0"}},
        {"Shift let go before the letter",
         {kLShift, 'H', -kLShift, -'H'},
         {"down A0", "down-untranslated 48", "char H", "up A0", "up 48"}},
        {"Shift+1 is a symbol",
         {kRShift, '1', -'1', -kRShift},
         {"down A1", "down-untranslated 31", "char !", "up 31", "up A1"}},
        {"a comma", {kComma, -kComma}, {"down BC", "up BC"}},
        {"a held letter types at each repeat",
         {kLShift, 'W', 'W', -'W', -kLShift},
         {"down A0", "down-untranslated 57", "char W", "down-untranslated 57", "char W", "up 57", "up A0"}},
        {"Ctrl+C is a shortcut", {kLCtrl, 'C', -'C', -kLCtrl}, {"down A2", "down 43", "up 43", "up A2"}},
        {"Ctrl+Shift+C is a shortcut",
         {kLCtrl, kLShift, 'C', -'C', -kLShift, -kLCtrl},
         {"down A2", "down A0", "down 43", "up 43", "up A0", "up A2"}},
        {"Alt+Shift+F is a shortcut",
         {kLAlt, kLShift, 'F', -'F', -kLShift, -kLAlt},
         {"down A4", "down A0", "down 46", "up 46", "up A0", "up A4"}},
        {"Windows+Shift+S is a shortcut",
         {kLWin, kLShift, 'S', -'S', -kLShift, -kLWin},
         {"down 5B", "down A0", "down 53", "up 53", "up A0", "up 5B"}},
        {"Shift+Left makes no character",
         {kLShift, 0x25, -0x25, -kLShift},
         {"down A0", "down 25", "up 25", "up A0"}},
        {"Shift+F5 makes no character",
         {kLShift, 0x74, -0x74, -kLShift},
         {"down A0", "down 74", "up 74", "up A0"}},
        {"Shift+Enter, Tab and Backspace make control characters",
         {kLShift, 0x0D, -0x0D, 0x09, -0x09, 0x08, -0x08, -kLShift},
         {"down A0", "down 0D", "up 0D", "down 09", "up 09", "down 08", "up 08", "up A0"}},
        {"Shift+Space is the same space",
         {kLShift, 0x20, -0x20, -kLShift},
         {"down A0", "down 20", "up 20", "up A0"}},
        {"AltGr+E in the target's layout",
         {kLCtrl, kRAlt, 'E', -'E', -kRAlt, -kLCtrl},
         {"down A2", "down A5", "down-untranslated 45", "char U+20AC", "up 45", "up A5", "up A2"}},
        {"Caps Lock on, then Shift off again",
         {kCaps, -kCaps, 'E', -'E', kLShift, 'E', -'E', -kLShift},
         {"down 14", "up 14", "down-untranslated 45", "char E", "up 45", "down A0", "down 45", "up 45",
          "up A0"}},
        {"Caps Lock twice is off",
         {kCaps, -kCaps, kCaps, kCaps, -kCaps, 'E', -'E'},
         {"down 14", "up 14", "down 14", "down 14", "up 14", "down 45", "up 45"}},
        {"a dead key stays a key",
         {kLShift, kQuote, -kQuote, -kLShift},
         {"down A0", "down DE", "up DE", "up A0"}},
    };
    desktop.windows[kTarget].altGrText = {{'E', u"\u20AC"}};
    desktop.windows[kTarget].deadKeys = {kQuote};
    for (const Case& c : cases) {
        auto events = std::make_shared<EventList>();
        std::vector<long long> due;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const int key = c.keys[i];
            events->Append(RecordedEvent::Key(0.05 * static_cast<double>(i + 1), key > 0,
                                              static_cast<std::uint32_t>(key > 0 ? key : -key), 0));
            due.push_back(50 * static_cast<long long>(i + 1));
        }
        desktop.ClearCalls();
        auto job = MakeJob(events, InputMode::Post);
        FakeStop stop;
        ASSERT_TRUE(Play(job, stop)) << c.name;
        for (const InputCall& call : desktop.Calls()) EXPECT_EQ(call.window, kTarget) << c.name;
        EXPECT_EQ(PostedKeys(desktop.Calls()), c.posted) << c.name;
        EXPECT_EQ(stop.DeadlinesMs(), due) << c.name;  // each key on its deadline, typed or not
    }
}

// Plain typing, most of a recording, costs no look-up of the layout on its way out.
TEST_F(Replay, PostModeAsksTheLayoutOnlyWhileAModifierIsHeld) {
    auto job =
        MakeJob(Events({R"({"k": "key", "v": "DOWN", "vk": 72})", R"({"k": "key", "v": "UP", "vk": 72})",
                        R"({"k": "key", "v": "DOWN", "vk": 160})", R"({"k": "key", "v": "DOWN", "vk": 73})"}),
                InputMode::Post);
    job.Prepare();
    injector.WarmUp();
    const int before = desktop.textLookups;
    FakeStop stop;
    Pacer pacer(stop);
    ASSERT_TRUE(job.Step(pacer).goOn);
    EXPECT_EQ(desktop.textLookups - before, 2);  // Shift+I only: with Shift held and bare
}

// What a posted press types is looked up while the replay waits for the press, so
// that the key goes out on its deadline.
TEST_F(Replay, PostModeLooksATypedKeyUpBeforeItsWait) {
    auto job = MakeJob(Events({R"({"t": 0, "k": "key", "v": "DOWN", "vk": 160})",
                               R"({"t": 1, "k": "key", "v": "DOWN", "vk": 72})"}),
                       InputMode::Post);
    injector.WarmUp();
    const int before = desktop.textLookups;
    auto stop = FakeStop::AtWait(2);  // the wait for Shift+H
    EXPECT_FALSE(Play(job, stop));
    EXPECT_EQ(desktop.textLookups - before, 2);
    EXPECT_EQ(PostedKeys(desktop.Calls()), (std::vector<std::string>{"down A0", "up A0"}));
}

TEST_F(Replay, TheNextPassStartsWhereTheLastOneWasDue) {
    auto job = MakeJob(Events({R"({"t": 0.25, "k": "x"})"}));
    job.Prepare();
    FakeStop stop;
    Pacer pacer(stop);
    EXPECT_TRUE(job.Step(pacer).goOn);
    EXPECT_TRUE(job.Step(pacer).goOn);
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{250, 500}));
    EXPECT_EQ(job.Name(), "录制回放");

    auto turbo = MakeJob(Events({R"({"t": 0.25, "k": "x"})"}), InputMode::Office, true);
    stop.now += 0.5;
    turbo.Step(pacer);
    EXPECT_EQ(pacer.Due(), stop.now);  // a turbo pass keeps no schedule: the gap after it starts now
}

// --- a replay that varies: each event's own offset, a gap drawn from its range ---

constexpr std::uint64_t kSeed = 2026;

ReplayVariation Jitter(double ms, std::optional<std::uint32_t> gapMaxMs = std::nullopt) {
    return ReplayVariation{ms, gapMaxMs, kSeed};
}

// Every deadline of a run of `passes` passes, in ms from its start.
std::vector<double> RunDeadlinesMs(ReplayJob& job, FakeStop& stop) {
    job.Prepare();
    EXPECT_TRUE(RunSteps(job, stop, [](long long) {}).completed);
    std::vector<double> ms;
    for (const double d : stop.deadlines) ms.push_back((d - FakeStop::kStart) * 1000);
    return ms;
}

// Each event is due at its own time plus its own draw from [-x, +x]: bounded, spread over the
// whole range, and never added up (a schedule that carried the offsets on would wander off
// by far more than x over 200 events).
TEST_F(Replay, EachEventIsMovedByItsOwnOffsetWithinTheJitter) {
    const struct {
        double speed, jitterMs;
    } cases[] = {{1, 10}, {4, 10}, {0.5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + "x ± " + std::to_string(c.jitterMs));
        ReplayJob job(injector, 1, 0, InputMode::Office, Evenly(200, 0.050), false, c.speed,
                      Jitter(c.jitterMs));
        FakeStop stop;
        const std::vector<double> due = RunDeadlinesMs(job, stop);
        ASSERT_EQ(due.size(), 200u);
        ASSERT_TRUE(std::is_sorted(due.begin(), due.end()));
        double sum = 0, low = 0, high = 0;
        for (size_t i = 0; i < due.size(); ++i) {
            const double offset = due[i] - static_cast<double>(i) * 50 / c.speed;  // after the speed: real ms
            ASSERT_LE(std::abs(offset), c.jitterMs + 1e-6) << i;
            sum += offset;
            low = std::min(low, offset);
            high = std::max(high, offset);
        }
        // Uniform: the mean near 0 (its sd over 200 draws is x / sqrt(600)), both ends reached.
        EXPECT_NEAR(sum / 200, 0, c.jitterMs * 0.2);
        EXPECT_LT(low, -0.9 * c.jitterMs);
        EXPECT_GT(high, 0.9 * c.jitterMs);
        EXPECT_EQ(desktop.Calls().size(), 200u);  // every event played
        desktop.ClearCalls();
    }
}

// An offset never puts an event before the one before it: a release 1 ms after its press
// with ± 10 would often go first; it goes at the press's time instead, and the event after
// it keeps its own offset.
TEST_F(Replay, AnOffsetNeverPutsAnEventBeforeTheOneBeforeIt) {
    auto events = std::make_shared<EventList>();
    std::vector<double> times;  // ms
    for (int i = 0; i < 100; ++i) {
        times.push_back(i * 100.0);
        times.push_back(i * 100.0 + 1);
        events->Append(RecordedEvent::Key(i * 0.1, true, 0x41, 0));
        events->Append(RecordedEvent::Key(i * 0.1 + 0.001, false, 0x41, 0));
    }
    ReplayJob job(injector, 1, 0, InputMode::Office, events, false, 1, Jitter(10));
    FakeStop stop;
    const std::vector<double> due = RunDeadlinesMs(job, stop);
    ASSERT_EQ(due.size(), times.size());
    ASSERT_TRUE(std::is_sorted(due.begin(), due.end()));
    int clamped = 0;
    for (size_t i = 0; i < due.size(); ++i) {
        if (i > 0 && due[i] == due[i - 1]) {
            EXPECT_EQ(i % 2, 1u) << i;  // only a release can meet its press: the presses are 100 ms apart
            ++clamped;
        } else {
            ASSERT_LE(std::abs(due[i] - times[i]), 10 + 1e-6) << i;  // its own draw
        }
    }
    EXPECT_GT(clamped, 20);  // about half of the releases
    // Every press went before its release.
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 200u);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].key.flags, i % 2 == 0 ? 0u : kKeyEventKeyUp) << i;
    }
}

// Pass after pass, the events keep their places: a pass starts where the one before was due
// without its offsets, the gap counts from there, and a pass's first event never goes before
// the last one played.
TEST_F(Replay, APassStartsWhereTheOneBeforeWasDueWithoutItsOffsets) {
    const struct {
        std::uint32_t gapMs;
        std::vector<double> timesMs;
    } cases[] = {
        {100, {250, 500}},
        {0, {0, 1}},  // back to back: the next pass's first event 1 ms after the last one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gapMs);
        auto events = std::make_shared<EventList>();
        for (const double t : c.timesMs) events->Append(RecordedEvent::Key(t / 1000, true, 0x41, 0));
        constexpr std::uint32_t passes = 100;
        ReplayJob job(injector, passes, c.gapMs, InputMode::Office, events, false, 1, Jitter(10));
        FakeStop stop;
        const std::vector<double> all = RunDeadlinesMs(job, stop);
        std::vector<double> due;  // the events' deadlines, without the gaps' ends
        for (size_t i = 0; i < all.size(); ++i) {
            if (c.gapMs == 0 || i % 3 != 2) due.push_back(all[i]);
        }
        ASSERT_EQ(due.size(), passes * c.timesMs.size());
        ASSERT_TRUE(std::is_sorted(due.begin(), due.end()));
        const double length = c.timesMs.back() + c.gapMs;
        for (size_t i = 0; i < due.size(); ++i) {
            const size_t pass = i / c.timesMs.size(), k = i % c.timesMs.size();
            const double own = static_cast<double>(pass) * length + c.timesMs[k];
            // Held back to the one before it, or within its own bounds: never carried on.
            if (i == 0 || due[i] != due[i - 1]) {
                ASSERT_LE(std::abs(due[i] - own), 10 + 1e-6) << i;
            }
        }
    }
}

TEST_F(Replay, TheSameSeedMovesTheEventsTheSameWay) {
    const auto deadlines = [this](std::uint64_t seed) {
        ReplayJob job(injector, 3, 50, InputMode::Office, Evenly(20, 0.050), false, 1, {10, 150, seed});
        FakeStop stop;
        return RunDeadlinesMs(job, stop);
    };
    EXPECT_EQ(deadlines(7), deadlines(7));
    EXPECT_NE(deadlines(7), deadlines(8));
}

// Turbo keeps no schedule to move the events on; no jitter moves nothing.
TEST_F(Replay, AJitterMovesNothingInTurboOrAtZero) {
    ReplayJob turbo(injector, 2, 0, InputMode::Office, Evenly(10, 0.050), true, 1, Jitter(10));
    FakeStop stop;
    EXPECT_TRUE(RunDeadlinesMs(turbo, stop).empty());
    EXPECT_EQ(desktop.Calls().size(), 20u);

    ReplayJob exact(injector, 2, 0, InputMode::Office, Evenly(3, 0.050), false, 1, Jitter(0));
    FakeStop again;
    RunDeadlinesMs(exact, again);
    EXPECT_EQ(again.DeadlinesUs(), (std::vector<long long>{0, 50000, 100000, 100000, 150000, 200000}));
}

// Each gap between passes drawn from gap..max, over the whole range; without a max, or with
// one equal to the gap, every gap is the gap.
TEST_F(Replay, EachGapIsDrawnFromItsRange) {
    const struct {
        std::uint32_t gapMs;
        std::optional<std::uint32_t> maxMs;
    } cases[] = {{100, 300}, {0, 40}, {100, std::nullopt}, {250, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gapMs) + ".." + std::to_string(c.maxMs.value_or(c.gapMs)));
        constexpr std::uint32_t passes = 201;
        ReplayJob job(injector, passes, c.gapMs, InputMode::Office, Evenly(1, 0), false, 1,
                      {0, c.maxMs, kSeed});
        FakeStop stop;
        const std::vector<double> all = RunDeadlinesMs(job, stop);
        // The event of each pass, then the end of the gap after it, where the next pass's event is due.
        ASSERT_EQ(all.size(), 2u * passes - 1);
        std::vector<double> gaps;
        for (size_t i = 1; i < all.size(); i += 2) gaps.push_back(all[i] - all[i - 1]);
        const double low = c.gapMs, high = c.maxMs.value_or(c.gapMs);
        ASSERT_EQ(gaps.size(), passes - 1u);
        double sum = 0;
        for (const double gap : gaps) {
            ASSERT_GE(gap, low - 1e-6);
            ASSERT_LE(gap, high + 1e-6);
            sum += gap;
        }
        EXPECT_NEAR(sum / gaps.size(), (low + high) / 2, (high - low) * 0.1 + 1e-6);
        if (high > low) {
            EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), low + (high - low) * 0.05);
            EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), high - (high - low) * 0.05);
        }
    }
}

}  // namespace
}  // namespace klikzo
