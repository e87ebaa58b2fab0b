/*
 * Drives Recorder through a clock set by hand and compares what TakeEvents gives back, either as
 * text lines from AppendEventLine or as fields of the events. Keys, buttons and wheel turns are
 * recorded at once. A move must first pass a time and a distance limit measured from the last
 * recorded move, and the latest dropped one waits for a button or wheel event. Stamps count
 * seconds from the clock's value when the recorder was built, less the time it was paused.
 */
#include "capture/recorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "capture/recording_format.h"
#include "model/mouse_button.h"

namespace klikzo {
namespace {

// Not zero, so that a stamp taken straight from the clock, without the start subtracted, would
// come out 1000 too large.
constexpr double kStart = 1000.0;

// A recorder on a clock that only moves when the test says so.
struct RecorderTest : ::testing::Test {
    // Stands before recorder because members are set up in the order of declaration: the recorder
    // reads the clock while it is built, and that reading is time 0 for the stamps.
    double now = kStart;
    Recorder recorder{[this] { return now; }};

    // Takes the events over, as a line of the file each.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // TakeEvents empties the recorder, so a second call to Lines gives only what was added in
        // between.
        for (const RecordedEvent& event : recorder.TakeEvents()) {
            lines.emplace_back();
            AppendEventLine(lines.back(), event);
        }
        return lines;
    }
};

TEST_F(RecorderTest, EventsHoldTheirMembersInOrder) {
    now = kStart + 0.1234;
    recorder.AddKey(true, 0x41, 0x1E);
    now = kStart + 0.25;
    recorder.AddMove(640, 360);
    now = kStart + 1;
    recorder.AddButton(kMouseLeft, true, 640, 360);
    now = kStart + 1.5;
    recorder.AddWheel(-120, 640, 360);
    // Both codes are unsigned and must not turn negative when their top bit is set: 0xFFFFFFFF is
    // written as 4294967295.
    recorder.AddKey(false, 0xFFFFFFFFu, 0x80000000u);
    recorder.AddButton(kMouseRight, false, -1920, -5);
    recorder.AddButton(kMouseMiddle, true, 0, 0);
    // A button number outside the three named ones is written as left.
    recorder.AddButton(7, false, 0, 0);

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"t": 0.1234, "k": "key", "v": "DOWN", "vk": 65, "s": 30})",
                           R"({"t": 0.25, "k": "mouse", "v": "MOVE", "x": 640, "y": 360})",
                           R"({"t": 1, "k": "mouse", "v": "DOWN", "b": "left", "x": 640, "y": 360})",
                           R"({"t": 1.5, "k": "mouse", "v": "WHEEL", "d": -120, "x": 640, "y": 360})",
                           R"({"t": 1.5, "k": "key", "v": "UP", "vk": 4294967295, "s": 2147483648})",
                           R"({"t": 1.5, "k": "mouse", "v": "UP", "b": "right", "x": -1920, "y": -5})",
                           R"({"t": 1.5, "k": "mouse", "v": "DOWN", "b": "middle", "x": 0, "y": 0})",
                           R"({"t": 1.5, "k": "mouse", "v": "UP", "b": "left", "x": 0, "y": 0})",
                       }));
}

TEST_F(RecorderTest, TimeStampsAreRoundedToATenThousandthOfASecond) {
    // The rounded stamp is printed without trailing zeros: 1.23456 gives 1.2346, while 59.99996
    // rounds up to 60 and not to 60.0000.
    const std::pair<double, const char*> cases[] = {
        {1.23456, "1.2346"}, {2.0, "2"}, {0.12344, "0.1234"}, {59.99996, "60"}, {0.0, "0"},
    };
    for (const auto& [elapsed, text] : cases) {
        now = kStart + elapsed;
        recorder.AddKey(true, 0x41, 0x1E);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, lines[0].find(',')), std::string("{\"t\": ") + text) << elapsed;
    }
}

// The 3601 seconds from the first Pause to Resume come off the later stamps, so 3602.5 becomes
// 1.5. If the second Pause moved the start of the gap to 2, only 3600 would come off and the last
// two stamps would be 2.5 and 3.
TEST_F(RecorderTest, TheClockStandsStillWhileTheMachineSleeps) {
    now = kStart + 1;
    recorder.AddKey(true, 0x41, 0x1E);
    recorder.Pause();
    now = kStart + 2;  // anything that comes in while asleep keeps the moment of the pause
    recorder.AddKey(false, 0x41, 0x1E);
    recorder.Pause();  // a second notice changes nothing
    now = kStart + 3602;
    recorder.Resume();
    now = kStart + 3602.5;
    recorder.AddKey(true, 0x42, 0x30);
    recorder.Resume();  // nor does a resume without a pause
    now = kStart + 3603;
    recorder.AddKey(false, 0x42, 0x30);
    std::vector<std::string> stamps;
    for (const std::string& line : Lines()) stamps.push_back(line.substr(0, line.find(',')));
    EXPECT_EQ(stamps, (std::vector<std::string>{R"({"t": 1)", R"({"t": 1)", R"({"t": 1.5)", R"({"t": 2)"}));
}

TEST(RecorderMoves, AreThrottledBy20MsAnd3PixelsFromTheLastRecordedMove) {
    struct Move {
        double at;  // seconds after the start
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
        std::vector<std::pair<int, int>> recorded;
    };
    // Distance is the sum of the steps across and down, so 2,1 is 3 pixels from 0,0 and is kept
    // although the straight line is shorter. Until a move is recorded, 0,0 is the reference point.
    // Failing either limit drops a move: 200,200 is far enough but comes after only 10 ms. Between
    // the far corners the difference does not fit in an int, so the sum needs a wider type.
    const Case cases[] = {
        {"first move 2 pixels from 0,0", {{0.1, 1, 1}}, {}},
        {"first move 3 pixels from 0,0", {{0.1, 2, 1}}, {{2, 1}}},
        {"distance counts both directions", {{0.1, -2, -1}}, {{-2, -1}}},
        {"10 ms apart", {{0.1, 100, 100}, {0.11, 200, 200}}, {{100, 100}}},
        {"+1,+1 then +2,+1 later",
         {{0.1, 100, 100}, {0.15, 101, 101}, {0.2, 102, 101}},
         {{100, 100}, {102, 101}}},
        // The dropped move would make the third too soon or too close if it counted.
        {"dropped as too soon",
         {{0.1, 100, 100}, {0.115, 200, 200}, {0.125, 201, 201}},
         {{100, 100}, {201, 201}}},
        {"dropped as too close",
         {{0.1, 100, 100}, {0.2, 101, 100}, {0.205, 102, 101}},
         {{100, 100}, {102, 101}}},
        {"far corners",
         {{0.1, INT_MAX, INT_MAX}, {0.2, INT_MIN, INT_MIN}},
         {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}}},
    };
    for (const Case& c : cases) {
        double now = kStart;
        // Built anew for each case, because the last recorded move would otherwise throttle the
        // first move of the next case.
        Recorder recorder([&now] { return now; });
        for (const Move& move : c.moves) {
            now = kStart + move.at;
            recorder.AddMove(move.x, move.y);
        }
        std::vector<std::pair<int, int>> recorded;
        for (const RecordedEvent& event : recorder.TakeEvents()) recorded.emplace_back(event.x, event.y);
        EXPECT_EQ(recorded, c.recorded) << c.name;
    }
}

TEST_F(RecorderTest, ButtonsAndWheelsAreNeitherThrottledNorAMoveReference) {
    now = kStart + 0.1;
    recorder.AddMove(100, 100);
    recorder.AddButton(kMouseLeft, true, 300, 300);
    recorder.AddWheel(120, 300, 300);
    recorder.AddButton(kMouseLeft, false, 300, 300);
    now = kStart + 0.15;
    recorder.AddMove(101, 101);  // 2 pixels from the last move, whatever the button saw
    const EventList events = recorder.TakeEvents();
    // The second move is missing here. Measured from the button's 300,300 it would be 398 pixels
    // away and make a fifth event.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].action, EventAction::Down);
    EXPECT_EQ(events[2].action, EventAction::Wheel);
    EXPECT_EQ(events[3].action, EventAction::Up);
}

// A fast move ends in moves too soon to keep; the last of them goes before the
// button or wheel event, so that a replayed pointer arrives where it acted.
TEST(RecorderMoves, TheLastDroppedMoveIsKeptForTheNextButtonOrWheel) {
    struct Step {
        double at;
        char what;  // 'm' move, 'd' button down, 'w' wheel, 'k' key
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::tuple<EventAction, int, int, double>> recorded;  // moves, buttons and wheels
    };
    using A = EventAction;
    // A dropped move is written with its own time and place, and a later dropped one replaces it:
    // 150,120 gives way to 200,140 at 0.11, which then goes in before the press at 0.112. Nothing
    // is written when it lies on the last recorded point, since the pointer is already there. In
    // the last case 301,301 comes 28 ms after the move at 100,100 and far from it, so it would be
    // kept if the written move had not become the reference.
    const Case cases[] = {
        {"the last part of a fast move",
         {{0.100, 'm', 100, 100}, {0.105, 'm', 150, 120}, {0.110, 'm', 200, 140}, {0.112, 'd', 201, 140}},
         {{A::Move, 100, 100, 0.1}, {A::Move, 200, 140, 0.11}, {A::Down, 201, 140, 0.112}}},
        {"before a wheel too",
         {{0.100, 'm', 100, 100}, {0.110, 'm', 300, 300}, {0.111, 'w', 300, 300}},
         {{A::Move, 100, 100, 0.1}, {A::Move, 300, 300, 0.11}, {A::Wheel, 300, 300, 0.111}}},
        {"once only",
         {{0.100, 'm', 100, 100}, {0.110, 'm', 300, 300}, {0.111, 'd', 300, 300}, {0.112, 'd', 300, 300}},
         {{A::Move, 100, 100, 0.1}, {A::Move, 300, 300, 0.11}, {A::Down, 300, 300, 0.111},
          {A::Down, 300, 300, 0.112}}},
        {"a dropped move back where the last kept one was",
         {{0.100, 'm', 100, 100}, {0.105, 'm', 150, 150}, {0.110, 'm', 100, 100}, {0.112, 'd', 100, 100}},
         {{A::Move, 100, 100, 0.1}, {A::Down, 100, 100, 0.112}}},
        {"a kept move after it makes it moot",
         {{0.100, 'm', 100, 100}, {0.105, 'm', 150, 150}, {0.200, 'm', 180, 180}, {0.201, 'd', 180, 180}},
         {{A::Move, 100, 100, 0.1}, {A::Move, 180, 180, 0.2}, {A::Down, 180, 180, 0.201}}},
        {"a key does not write it",
         {{0.100, 'm', 100, 100}, {0.105, 'm', 150, 150}, {0.106, 'k', 0, 0}},
         {{A::Move, 100, 100, 0.1}}},
        // Written, it is the reference: 2 pixels from it, 18 ms later, is too close and too soon.
        {"the next move is throttled against it",
         {{0.100, 'm', 100, 100}, {0.110, 'm', 300, 300}, {0.111, 'd', 300, 300}, {0.128, 'm', 301, 301}},
         {{A::Move, 100, 100, 0.1}, {A::Move, 300, 300, 0.11}, {A::Down, 300, 300, 0.111}}},
    };
    for (const Case& c : cases) {
        double now = kStart;
        Recorder recorder([&now] { return now; });
        for (const Step& step : c.steps) {
            now = kStart + step.at;
            if (step.what == 'm') recorder.AddMove(step.x, step.y);
            if (step.what == 'd') recorder.AddButton(kMouseLeft, true, step.x, step.y);
            if (step.what == 'w') recorder.AddWheel(120, step.x, step.y);
            if (step.what == 'k') recorder.AddKey(true, 0x41, 0x1E);
        }
        std::vector<std::tuple<EventAction, int, int, double>> recorded;
        for (const RecordedEvent& event : recorder.TakeEvents()) {
            // Keys are skipped because they have no point. The key case therefore shows that
            // neither the key nor TakeEvents itself writes the waiting move.
            if (event.family != EventFamily::Mouse) continue;
            // The times are compared for exact equality, which holds only because the recorder
            // rounds a stamp before storing it: 1000.11 minus 1000 is not exactly 0.11 in a
            // double.
            recorded.emplace_back(event.action, event.x, event.y, event.t);
        }
        EXPECT_EQ(recorded, c.recorded) << c.name;
    }
}

TEST_F(RecorderTest, TakingHandsTheEventsOverAndStartsEmpty) {
    for (int i = 0; i < 5000; ++i) recorder.AddKey(i % 2 == 0, 0x41, 0x1E);  // more than one chunk
    const EventList first = recorder.TakeEvents();
    EXPECT_EQ(first.size(), 5000u);
    // Event 4999 comes from an odd i and so is a release, which shows that the order holds up to
    // the last event.
    EXPECT_EQ(first[4999].action, EventAction::Up);
    EXPECT_EQ(recorder.Count(), 0u);
    recorder.AddKey(true, 0x42, 0x30);
    const EventList second = recorder.TakeEvents();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].vk, 0x42u);
    EXPECT_EQ(first.size(), 5000u);  // untouched by what came after
}

TEST(RecorderThreads, NoEventIsLostWhenSeveralThreadsAdd) {
    // This clock has no state, so the recorder is the only thing the threads change together.
    Recorder recorder([] { return kStart; });
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number t is copied because the loop goes on changing it while earlier threads run.
        threads.emplace_back([&recorder, t] {
            for (int i = 0; i < kEach; ++i) {
                // Moves are left out, as the throttle would drop some and the total could not be
                // told beforehand.
                if (t % 2) {
                    recorder.AddKey(true, static_cast<uint32_t>(i), 0);
                } else {
                    recorder.AddButton(kMouseLeft, true, i, t);
                }
            }
        });
    }
    // Without the joins a thread could still be adding when the events are taken. The sum is 4
    // times 2000, or 8000; the order between threads is left open.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(recorder.TakeEvents().size(), static_cast<size_t>(kThreads * kEach));
}

}  // namespace
}  // namespace klikzo
