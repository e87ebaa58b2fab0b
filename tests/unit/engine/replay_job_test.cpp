#include "engine/replay_job.h"

#include <gtest/gtest.h>

#include "engine/injection_marker.h"
#include "platform/fake/fake_input_system.h"
#include "platform/win32_constants.h"
#include "scripted_stop.h"
#include "storage/json_reader.h"

namespace klikzo {
namespace {

using namespace win;
using platform::FakeInputSystem;
using platform::InputCall;
using testing::ScriptedStop;

constexpr WindowHandle kTarget = 0x200;

SharedEventList Events(std::initializer_list<const char*> lines) {
    auto events = std::make_shared<EventList>();
    for (const char* line : lines) {
        JsonValue value;
        const std::string text = line;
        JsonReader reader(text);
        EXPECT_TRUE(reader.ParseValue(value)) << line;
        events->push_back(value);
    }
    return events;
}

struct Replay : ::testing::Test {
    FakeInputSystem desktop;
    InputInjector injector{desktop};
    void SetUp() override {
        desktop.AddWindow(kTarget, "Probe");
        desktop.windows[kTarget].clientOrigin = {100, 100};
        desktop.cursor = {110, 120};
    }
    CReplayJob Job(SharedEventList events, const char* mode = "office", bool turbo = false) {
        return CReplayJob(injector, 1, 0, mode, std::move(events), turbo);
    }
};

TEST_F(Replay, PausesAreTheDifferencesBetweenTimeStamps) {
    struct Case {
        const char* name;
        SharedEventList events;
        bool turbo;
        std::vector<std::uint32_t> pauses;
    };
    const Case cases[] = {
        {"equal stamps play at once",
         Events({R"({"t": 0.5, "k": "x"})", R"({"t": 0.5, "k": "x"})", R"({"t": 1.0, "k": "x"})"}), false,
         {500, 500}},
        {"turbo never pauses",
         Events({R"({"t": 0.5, "k": "x"})", R"({"t": 0.5, "k": "x"})", R"({"t": 1.0, "k": "x"})"}), true, {}},
        {"a smaller stamp lowers the reference",
         Events({R"({"t": 1.0, "k": "x"})", R"({"t": 0.2, "k": "x"})", R"({"t": 0.7, "k": "x"})"}), false,
         {1000, 500}},
        {"below half a millisecond is no pause",
         Events({R"({"t": 0.0004, "k": "x"})", R"({"t": 0.0019, "k": "x"})"}), false, {2}},
        {"missing stamps count as 0", Events({R"({"k": "x"})", R"({"t": "2", "k": "x"})"}), false, {}},
    };
    for (const auto& c : cases) {
        auto job = Job(c.events, "office", c.turbo);
        ScriptedStop stop;
        EXPECT_TRUE(job.Step(&stop)) << c.name;
        EXPECT_EQ(stop.Pauses(), c.pauses) << c.name;
    }
}

TEST_F(Replay, OfficeModePlaysEveryKindOfEvent) {
    auto job = Job(Events({
        R"({"t": 0, "k": "mouse", "v": "MOVE", "x": 640.9, "y": -5})",
        R"({"t": 0, "k": "mouse", "v": "DOWN", "x": 1, "y": 1})",
        R"({"t": 0, "k": "mouse", "v": "UP", "b": "middle"})",
        R"({"t": 0, "k": "mouse", "v": "WHEEL", "d": -120})",
        R"({"t": 0, "k": "key", "v": "DOWN", "vk": 65, "s": 99})",
        R"({"t": 0, "k": "key", "vk": 65})",
        R"({"t": 0, "k": "key", "v": "UP", "vk": 0})",
        R"({"t": 0, "k": "key", "v": "UP"})",
        R"({"t": 0, "k": "mouse", "v": "JUMP"})",
    }));
    ScriptedStop stop;
    ASSERT_TRUE(job.Step(&stop));
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, InputCall::SetCursor);
    EXPECT_EQ(calls[0].point, (platform::Point{640, -5}));
    EXPECT_EQ(calls[1].mouse.flags, kMouseEventLeftDown);  // no "b": left
    EXPECT_EQ(calls[2].mouse.flags, kMouseEventMiddleUp);
    EXPECT_EQ(calls[3].mouse.flags, kMouseEventWheel);
    EXPECT_EQ(calls[3].mouse.data, static_cast<std::uint32_t>(-120));
    EXPECT_EQ(calls[4].key.vk, 0x41);
    EXPECT_EQ(calls[4].key.scan, 0x1E);  // the recorded "s" is never used
    EXPECT_EQ(calls[4].key.flags, 0u);
    EXPECT_EQ(calls[5].key.flags, 0u);  // no "v": a press
    for (const auto& call : calls) {
        const auto marker = call.kind == InputCall::Mouse ? call.mouse.extraInfo : call.key.extraInfo;
        if (call.kind != InputCall::SetCursor) {
            EXPECT_EQ(marker, kInjectionMarker);
        }
    }
}

TEST_F(Replay, PostModeSkipsMovesAndDeliversToTheTargetOnly) {
    auto job = Job(Events({
                       R"({"t": 0, "k": "mouse", "v": "MOVE", "x": 5, "y": 5})",
                       R"({"t": 0, "k": "mouse", "v": "DOWN", "b": "right", "x": 5, "y": 5})",
                       R"({"t": 0, "k": "mouse", "v": "UP", "b": "right", "x": 5, "y": 5})",
                       R"({"t": 0, "k": "key", "v": "DOWN", "vk": 39})",
                       R"({"t": 0, "k": "key", "v": "UP", "vk": 39})",
                   }),
                   "post");
    job.targetWindow = kTarget;
    ScriptedStop stop;
    ASSERT_TRUE(job.Step(&stop));
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 4u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.kind, InputCall::Post);
        EXPECT_EQ(call.window, kTarget);
    }
    EXPECT_EQ(calls[0].message, kWmRButtonDown);
    EXPECT_EQ(calls[0].lParam, (20 << 16) | 10);  // where the real cursor is, not the recorded point
    EXPECT_EQ(calls[1].message, kWmRButtonUp);
    EXPECT_EQ(calls[2].message, kWmKeyDown);
    EXPECT_EQ(calls[2].lParam, 0x014D0001);
    EXPECT_EQ(calls[3].message, kWmKeyUp);
}

TEST_F(Replay, StopDuringAPauseReleasesWhatTheRecordingHolds) {
    for (const char* mode : {"office", "post"}) {
        desktop.ClearCalls();
        auto job = Job(Events({
                           R"({"t": 0, "k": "key", "v": "DOWN", "vk": 65})",
                           R"({"t": 0, "k": "key", "v": "DOWN", "vk": 68})",
                           R"({"t": 0, "k": "key", "v": "UP", "vk": 68})",
                           R"({"t": 0, "k": "mouse", "v": "DOWN", "b": "left"})",
                           R"({"t": 5, "k": "key", "v": "UP", "vk": 65})",
                       }),
                       mode);
        job.targetWindow = kTarget;
        // Waits: four stop checks, the check before the last event, then its pause.
        ScriptedStop stop(6);
        EXPECT_FALSE(job.Step(&stop)) << mode;
        EXPECT_EQ(stop.Pauses(), (std::vector<std::uint32_t>{5000})) << mode;
        const auto calls = desktop.Calls();
        ASSERT_EQ(calls.size(), 6u) << mode;
        if (std::string(mode) == "office") {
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

TEST_F(Replay, StopBeforeAnEventPlaysNothingMore) {
    auto job = Job(Events({R"({"t": 0, "k": "key", "v": "DOWN", "vk": 65})",
                           R"({"t": 0, "k": "key", "v": "UP", "vk": 65})"}));
    ScriptedStop stop(2);
    EXPECT_FALSE(job.Step(&stop));
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 2u);  // the press, then its release because of the stop
    EXPECT_EQ(calls[1].key.flags, kKeyEventKeyUp);
}

TEST_F(Replay, EachPassStartsFromZero) {
    auto job = Job(Events({R"({"t": 0.25, "k": "x"})"}));
    ScriptedStop stop;
    EXPECT_TRUE(job.Step(&stop));
    EXPECT_TRUE(job.Step(&stop));
    EXPECT_EQ(stop.Pauses(), (std::vector<std::uint32_t>{250, 250}));
    EXPECT_EQ(job.Name(), "录制回放");
}

}  // namespace
}  // namespace klikzo
