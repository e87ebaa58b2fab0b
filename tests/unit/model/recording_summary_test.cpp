/*
 * Checks the figures derived from a recording, the time span of a selection, the time text and the
 * search for the next press. The tests share the nine events of Recording(), so changing an event
 * there shifts the expected counts, times and indexes further down.
 */
#include "model/recording_summary.h"

#include <gtest/gtest.h>

#include "event_list_text.h"
#include "model/event_search.h"

namespace klikzo {
namespace {

using namespace test;

// Presses sit at indexes 1, 2, 5 and 8. The second KeyDown comes before the KeyUp and still counts
// as a press of its own.
EventList Recording() {
    return MakeList({MoveAt(0, 1, 1), KeyDown(0.5, 65), KeyDown(0.6, 65), KeyUp(0.7, 65), MoveAt(1, 2, 2),
                     LeftDown(1.25, 2, 2), LeftUp(1.3, 2, 2), WheelAt(2, 120),
                     RecordedEvent::Button(75.5, kMouseRight, true, 0, 0)});
}

TEST(RecordingSummary, CountsPressesMovesAndLength) {
    const RecordingSummary summary = SummarizeRecording(Recording());
    EXPECT_EQ(summary.events, 9u);
    EXPECT_EQ(summary.seconds, 75.5);
    EXPECT_EQ(summary.clicks, 2u);
    EXPECT_EQ(summary.keys, 2u);
    EXPECT_EQ(summary.moves, 2u);
    const RecordingSummary empty = SummarizeRecording(EventList());
    EXPECT_EQ(empty.events, 0u);
    EXPECT_EQ(empty.seconds, 0);
}

TEST(RecordingSummary, SpanRunsFromTheFirstSelectedToTheLast) {
    EventSelection selection;
    // The end is exclusive: Add(1, 3) takes rows 1 and 2, and with row 5 the count is 3.
    selection.Add(1, 3);
    selection.Add(5);
    const SelectionSpan span = SpanOfSelection(Recording(), selection);
    EXPECT_EQ(span.from, 0.5);
    EXPECT_EQ(span.to, 1.25);
    EXPECT_EQ(span.count, 3u);
    EXPECT_EQ(SpanOfSelection(Recording(), {}).count, 0u);
}

TEST(RecordingSummary, MinutesAndSecondsReadMSsMmm) {
    // Rounding to milliseconds comes before the split: 59.9996 becomes 60.000 and carries into
    // 1:00.000.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00.000"}, {1.2346, "0:01.235"}, {59.9996, "1:00.000"}, {75.5, "1:15.500"}, {3600, "60:00.000"},
        {-1, "0:00.000"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MinutesAndSeconds(seconds), text) << seconds;
}

// F3: clicks and key presses only, from the start index on, wrapping when asked.
TEST(EventSearch, FindsTheNextPress) {
    const EventList events = Recording();
    struct Case {
        size_t start;
        bool wrap;
        std::optional<size_t> found;
    };
    // The start index itself is searched: 2 finds 2, while 6 passes the release and the wheel to
    // reach 8.
    const Case cases[] = {
        {0, false, 1}, {2, false, 2}, {3, false, 5}, {6, false, 8}, {9, false, std::nullopt},
        {9, true, 1},  {40, true, 1},  {6, true, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(FindPress(events, c.start, c.wrap), c.found) << c.start;
    EXPECT_EQ(FindPress(MakeList({MoveAt(0, 1, 1)}), 0, true), std::nullopt);
}

}  // namespace
}  // namespace klikzo
