#include "capture/recording_format.h"
#include "storage/event_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klikzo {
namespace {

const std::string kFourKinds =
    "{\"t\": 0.1234, \"k\": \"key\", \"v\": \"DOWN\", \"vk\": 65, \"s\": 30}\n"
    "{\"t\": 0.25, \"k\": \"mouse\", \"v\": \"MOVE\", \"x\": 640, \"y\": 360}\n"
    "{\"t\": 1, \"k\": \"mouse\", \"v\": \"DOWN\", \"b\": \"left\", \"x\": 640, \"y\": 360}\n"
    "{\"t\": 1.5, \"k\": \"mouse\", \"v\": \"WHEEL\", \"d\": -120, \"x\": 640, \"y\": 360}\n";

JsonValue Event(const char* family, const char* what, double t) {
    JsonValue event = JsonValue::MakeObject();
    event.Set("t", JsonValue(t));
    event.Set("k", JsonValue::FromUtf8(family));
    event.Set("v", JsonValue::FromUtf8(what));
    return event;
}

TEST(RecordingFormat, WritesOneCompactLinePerEventEachEndingInALineFeed) {
    EventList events;
    events.push_back(Event("key", "DOWN", 0.1234));
    events.back().Set("vk", JsonValue(65));
    events.back().Set("s", JsonValue(30));
    events.push_back(Event("mouse", "MOVE", 0.25));
    events.back().Set("x", JsonValue(640));
    events.back().Set("y", JsonValue(360));
    events.push_back(Event("mouse", "DOWN", 1));
    events.back().Set("b", JsonValue::FromUtf8("left"));
    events.back().Set("x", JsonValue(640));
    events.back().Set("y", JsonValue(360));
    events.push_back(Event("mouse", "WHEEL", 1.5));
    events.back().Set("d", JsonValue(-120));
    events.back().Set("x", JsonValue(640));
    events.back().Set("y", JsonValue(360));

    EXPECT_EQ(FormatRecording(events), kFourKinds);
    EXPECT_EQ(FormatRecording({}), "");
}

TEST(RecordingFormat, ReadsBackWhatItWrote) {
    const EventList events = ParseRecording(kFourKinds);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(FormatRecording(events), kFourKinds);
}

TEST(RecordingFormat, ReadingKeepsExactlyTheLinesThatHoldAnObject) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string kept;  // the kept events, written out again
    };
    const Case cases[] = {
        {"nothing", "", ""},
        {"windows line ends", "{\"a\": 1}\r\n{\"b\": 2}\r\n", "{\"a\": 1}\n{\"b\": 2}\n"},
        {"last line without a line end", "{\"a\": 1}\n{\"b\": 2}", "{\"a\": 1}\n{\"b\": 2}\n"},
        {"blank lines", "\n\n{\"a\": 1}\n \t\r\n\r\n{\"b\": 2}\n\n", "{\"a\": 1}\n{\"b\": 2}\n"},
        {"spaces and tabs around a line", " \t{\"a\": 1}\t \r\n", "{\"a\": 1}\n"},
        {"byte-order mark", "\xEF\xBB\xBF{\"a\": 1}\n{\"b\": 2}\n", "{\"a\": 1}\n{\"b\": 2}\n"},
        {"lone byte-order mark", "\xEF\xBB\xBF\n{\"a\": 1}\n", "{\"a\": 1}\n"},
        {"garbage between", "{\"a\": 1}\nnot json at all\n{\"b\": \n{\"c\": 3}\n",
         "{\"a\": 1}\n{\"c\": 3}\n"},
        {"arrays and numbers", "[1, 2]\n42\n\"text\"\ntrue\nnull\n[{\"a\": 1}]\n", ""},
        {"text after the object", "{\"a\": 1} trailing {\"b\": 2}\n{\"c\": 3}x\n",
         "{\"a\": 1}\n{\"c\": 3}\n"},
        {"an object never spans lines", "{\"a\":\n1}\n", ""},
        {"empty and unknown objects are kept", "{}\n{\"k\": \"pen\"}\n", "{}\n{\"k\": \"pen\"}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRecording(ParseRecording(c.bytes)), c.kept) << c.name;
    }
}

TEST(RecordingFormat, MembersFallBackToTheDefaultsReplayUses) {
    const EventList events = ParseRecording(
        R"({"x": 12.5, "y": -3, "d": true, "vk": false, "t": "2", "s": null, "u": [1], "b": 7})");
    ASSERT_EQ(events.size(), 1u);
    const JsonValue& event = events[0];
    const std::pair<const char*, double> numbers[] = {
        {"x", 12.5}, {"y", -3}, {"d", 1}, {"vk", 0}, {"t", 0}, {"s", 0}, {"u", 0}, {"missing", 0},
    };
    for (const auto& [key, value] : numbers) EXPECT_EQ(EventNumber(event, key), value) << key;
    EXPECT_EQ(EventString(event, "b", "left"), "left");  // not a string
    EXPECT_EQ(EventString(event, "v", ""), "");          // missing
    EXPECT_EQ(EventString(event, "t", ""), "2");         // a string, even of digits
    EXPECT_EQ(EventNumber(JsonValue(5.0), "x"), 0);      // not an object at all
    EXPECT_EQ(EventString(JsonValue(5.0), "b", "left"), "left");
}

TEST(RecordingFormat, FilterDropsOnlyTheFamiliesNotWanted) {
    const EventList events = ParseRecording(
        "{\"k\": \"mouse\", \"n\": 1}\n{\"k\": \"key\", \"n\": 2}\n{\"k\": \"pen\", \"n\": 3}\n"
        "{\"n\": 4}\n{\"k\": 1, \"n\": 5}\n{\"k\": \"Mouse\", \"n\": 6}\n{\"k\": \"key\", \"n\": 7}\n");
    struct Case {
        bool keepMouse, keepKeyboard;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {true, true, {1, 2, 3, 4, 5, 6, 7}},
        {true, false, {1, 3, 4, 5, 6}},
        {false, true, {2, 3, 4, 5, 6, 7}},
        {false, false, {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        std::vector<int> kept;
        for (const JsonValue& event : FilterEvents(events, c.keepMouse, c.keepKeyboard)) {
            kept.push_back(event.GetInt("n"));
        }
        EXPECT_EQ(kept, c.kept) << c.keepMouse << c.keepKeyboard;
    }
}

}  // namespace
}  // namespace klikzo
