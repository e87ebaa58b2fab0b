/*
 * Checks the text form of a recording in both directions: events to lines through AppendEventLine,
 * FormatRecording and RecordingTextPieces, and bytes to events through ParseRecording and
 * RecordingParser. Most tests turn the events into short descriptions and compare those, so that a
 * failure shows readable text. The parser is fed in pieces of any size and gives up its events at
 * Finish, which also deals with a last line that has no line feed. Its counts of skipped lines and
 * surplus events are therefore read after Finish.
 */
#include "capture/recording_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "storage/json_value.h"

namespace klikzo {
namespace {

// Serves both as the expected output and as input, so spacing, member order and the final line
// feed all matter.
const std::string kFourKinds =
    "{\"t\": 0.1234, \"k\": \"key\", \"v\": \"DOWN\", \"vk\": 65, \"s\": 30}\n"
    "{\"t\": 0.25, \"k\": \"mouse\", \"v\": \"MOVE\", \"x\": 640, \"y\": 360}\n"
    "{\"t\": 1, \"k\": \"mouse\", \"v\": \"DOWN\", \"b\": \"left\", \"x\": 640, \"y\": 360}\n"
    "{\"t\": 1.5, \"k\": \"mouse\", \"v\": \"WHEEL\", \"d\": -120, \"x\": 640, \"y\": 360}\n";

// What replay sees of an event, in a few words.
std::string Describe(const RecordedEvent& e) {
    // Both tables are indexed by the enum values, so their order must follow the enums. Neither
    // scan nor hasPoint is part of the description; a test that cares about them has to look at
    // them itself.
    static const char* families[] = {"other", "key", "mouse"};
    static const char* actions[] = {"?", "DOWN", "UP", "MOVE", "WHEEL"};
    char text[160];
    std::snprintf(text, sizeof text, "%s %s t=%g x=%d y=%d d=%d vk=%u b=%d", families[int(e.family)],
                  actions[int(e.action)], e.t, e.x, e.y, e.delta, e.vk, e.button);
    return text;
}

std::vector<std::string> Describe(const EventList& events) {
    std::vector<std::string> out;
    for (const RecordedEvent& e : events) out.push_back(Describe(e));
    return out;
}

// The line as the recorder used to build it: a JSON object written by the JSON writer.
std::string AsJsonObject(const RecordedEvent& e) {
    static const char* actions[] = {"", "DOWN", "UP", "MOVE", "WHEEL"};
    // Indexed by the button number without a check, so only buttons 0 to 2 may be passed in.
    static const char* buttons[] = {"left", "right", "middle"};
    JsonValue o = JsonValue::MakeObject();
    o.Set("t", JsonValue(e.t));
    o.Set("k", JsonValue::FromUtf8(e.family == EventFamily::Key ? "key" : "mouse"));
    o.Set("v", JsonValue::FromUtf8(actions[int(e.action)]));
    if (e.family == EventFamily::Key) {
        o.Set("vk", JsonValue(e.vk));
        o.Set("s", JsonValue(e.scan));
        return o.ToCompactText();
    }
    // Members are set in the order in which they appear in the line. A move gets neither b nor d,
    // and x and y come last.
    if (e.action == EventAction::Down || e.action == EventAction::Up) o.Set("b", JsonValue::FromUtf8(buttons[e.button]));
    if (e.action == EventAction::Wheel) o.Set("d", JsonValue(e.delta));
    o.Set("x", JsonValue(e.x));
    o.Set("y", JsonValue(e.y));
    return o.ToCompactText();
}

TEST(RecordingFormat, LinesAreByteForByteWhatTheJsonWriterWrites) {
    // The values sit where number formatting tends to differ: very large and very small times, the
    // ends of the signed and unsigned 32-bit ranges, zero and negative coordinates.
    const RecordedEvent events[] = {
        RecordedEvent::Key(0.1234, true, 65, 30),
        RecordedEvent::Key(59.9999, false, 0xFFFFFFFFu, 0x80000000u),
        RecordedEvent::Key(123456.789, true, 1, 0),
        RecordedEvent::Move(0.25, 640, 360),
        RecordedEvent::Move(2, INT32_MIN, INT32_MAX),
        RecordedEvent::Button(1, 0, true, -1920, -5),
        RecordedEvent::Button(1e15, 1, false, 0, 0),
        RecordedEvent::Button(3e-5, 2, true, 7, 8),
        RecordedEvent::Wheel(1.5, -120, 640, 360),
        RecordedEvent::Wheel(0, 32767, -1, -1),
    };
    for (const RecordedEvent& e : events) {
        std::string line;
        AppendEventLine(line, e);
        EXPECT_EQ(line, AsJsonObject(e));
    }
}

TEST(RecordingFormat, WritesOneLinePerKeptEventAndReadsItBack) {
    EventList events;
    events.Append(RecordedEvent::Key(0.1234, true, 65, 30));
    events.Append(RecordedEvent::Move(0.25, 640, 360));
    events.Append(RecordedEvent::Button(1, 0, true, 640, 360));
    events.Append(RecordedEvent::Wheel(1.5, -120, 640, 360));
    EXPECT_EQ(FormatRecording(events), kFourKinds);
    // No events give no text at all, not even an empty line.
    EXPECT_EQ(FormatRecording(EventList{}), "");

    const EventList read = ParseRecording(kFourKinds);
    EXPECT_EQ(Describe(read), (std::vector<std::string>{
                                  "key DOWN t=0.1234 x=0 y=0 d=0 vk=65 b=0",
                                  "mouse MOVE t=0.25 x=640 y=360 d=0 vk=0 b=0",
                                  "mouse DOWN t=1 x=640 y=360 d=0 vk=0 b=0",
                                  "mouse WHEEL t=1.5 x=640 y=360 d=-120 vk=0 b=0",
                              }));
}

TEST(RecordingFormat, FilterDropsOnlyTheFamiliesNotWanted) {
    EventList events;
    events.Append(RecordedEvent::Move(0, 1, 1));
    events.Append(RecordedEvent::Key(0, true, 65, 30));
    events.Append(RecordedEvent{});  // another family
    // The first flag keeps mouse events and the second keeps keys. An event of neither family
    // passes whatever the flags say, so even two false flags leave one line.
    const std::pair<EventFilter, std::vector<char>> cases[] = {
        {{true, true}, {'m', 'k', 'o'}},
        {{true, false}, {'m', 'o'}},
        {{false, true}, {'k', 'o'}},
        {{false, false}, {'o'}},
    };
    for (const auto& [filter, kept] : cases) {
        std::vector<char> got;
        for (const RecordedEvent& e : events) {
            // The family's value picks the letter: 0 is o, 1 is k and 2 is m.
            if (filter.Keeps(e)) got.push_back("okm"[int(e.family)]);
        }
        EXPECT_EQ(got, kept);
        const std::string text = FormatRecording(events, filter);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(kept.size()));
    }
}

TEST(RecordingFormat, ReadingKeepsExactlyTheLinesThatHoldAnObject) {
    const std::string a = R"({"t": 1, "k": "key", "v": "DOWN", "vk": 65})";
    const std::string b = R"({"t": 2, "k": "mouse", "v": "UP", "b": "right"})";
    const std::vector<std::string> ab = {"key DOWN t=1 x=0 y=0 d=0 vk=65 b=0", "mouse UP t=2 x=0 y=0 d=0 vk=0 b=1"};
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> kept;
    };
    // A line counts when it begins, after blanks and a byte-order mark, with a complete object;
    // what follows the object is ignored, so a trailing x does no harm. An error inside the
    // object, such as the comma before the closing brace, drops the whole line, even though its
    // earlier members were good. An array is dropped too, even one that holds an object.
    const Case cases[] = {
        {"nothing", "", {}},
        {"windows line ends", a + "\r\n" + b + "\r\n", ab},
        {"last line without a line end", a + "\n" + b, ab},
        {"blank lines", "\n\n" + a + "\n \t\r\n\r\n" + b + "\n\n", ab},
        {"spaces and tabs around a line", " \t" + a + "\t \r\n" + b, ab},
        {"byte-order mark", "\xEF\xBB\xBF" + a + "\n" + b + "\n", ab},
        {"lone byte-order mark", "\xEF\xBB\xBF\n" + a + "\n" + b, ab},
        {"garbage between", a + "\nnot json at all\n{\"b\": \n" + b + "\n", ab},
        {"arrays and numbers", "[1, 2]\n42\n\"text\"\ntrue\nnull\n[{\"a\": 1}]\n", {}},
        {"text after the object", a + " trailing {\"b\": 2}\n" + b + "x\n", ab},
        {"an object never spans lines", "{\"t\":\n1}\n", {}},
        {"a syntax error after good members drops the line", a.substr(0, a.size() - 1) + ",}\n" + b, {ab[1]}},
        {"empty and unknown objects are kept",
         "{}\n{\"k\": \"pen\", \"t\": 3}\n",
         {"other ? t=0 x=0 y=0 d=0 vk=0 b=0", "other ? t=3 x=0 y=0 d=0 vk=0 b=0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseRecording(c.bytes)), c.kept) << c.name;
    }
}

TEST(RecordingFormat, MembersFallBackToTheDefaultsReplayUses) {
    const struct {
        const char* line;
        const char* seen;
    } cases[] = {
        {R"({"x": 12.5, "y": -3, "d": true, "vk": false, "t": "2", "s": null, "u": [1], "b": 7})",
         "other ? t=0 x=12 y=-3 d=1 vk=0 b=0"},
        {R"({"k": "mouse", "v": "DOWN", "b": "middle", "b": "right", "x": 1, "x": 2})",
         "mouse DOWN t=0 x=1 y=0 d=0 vk=0 b=2"},  // the first member of a name counts
        {R"({"k": "key", "k": "mouse", "vk": 66.9, "v": "UP"})", "key UP t=0 x=0 y=0 d=0 vk=66 b=0"},
        {R"({"k": "Mouse", "v": "down"})", "other ? t=0 x=0 y=0 d=0 vk=0 b=0"},  // case counts
        {R"({"k": "mouse", "x": 1e999, "y": -1e999, "d": 4e9, "t": -1e999})",
         "mouse ? t=0 x=0 y=0 d=2147483647 vk=0 b=0"},
        {R"({"k": "key", "vk": 255})", "key ? t=0 x=0 y=0 d=0 vk=0 b=0"},
        {R"({"k": "m\u006fuse", "v": "MOVE", "nested": {"x": 5}, "x": 6})",
         "mouse MOVE t=0 x=6 y=0 d=0 vk=0 b=0"},
    };
    for (const auto& c : cases) {
        const EventList events = ParseRecording(c.line);
        // One event comes back even for a line with nothing usable in it, and even though the line
        // has no line feed.
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(Describe(events[0]), c.seen) << c.line;
    }
}

// A press or wheel turn without a point acts where the pointer is; written back, it
// stays without one instead of turning into a press at 0,0.
TEST(RecordingFormat, APressWithoutAPointStaysWithoutOne) {
    const struct {
        const char* line;
        bool hasPoint;
        const char* written;
    } cases[] = {
        {R"({"k": "mouse", "v": "DOWN", "b": "left"})", false,
         R"({"t": 0, "k": "mouse", "v": "DOWN", "b": "left"})"},
        {R"({"k": "mouse", "v": "WHEEL", "d": 120, "x": 5})", false,
         R"({"t": 0, "k": "mouse", "v": "WHEEL", "d": 120})"},
        {R"({"k": "mouse", "v": "UP", "b": "left", "x": 0, "y": 0})", true,
         R"({"t": 0, "k": "mouse", "v": "UP", "b": "left", "x": 0, "y": 0})"},
        {R"({"k": "mouse", "v": "MOVE"})", false, R"({"t": 0, "k": "mouse", "v": "MOVE", "x": 0, "y": 0})"},
    };
    for (const auto& c : cases) {
        const EventList events = ParseRecording(c.line);
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].hasPoint, c.hasPoint) << c.line;
        EXPECT_EQ(FormatRecording(events), std::string(c.written) + "\n") << c.line;
    }
    // Events built in code have a point even at 0,0, so a recorded press in that corner keeps its
    // place.
    EXPECT_TRUE(RecordedEvent::Button(0, 0, true, 0, 0).hasPoint);
    EXPECT_TRUE(RecordedEvent::Wheel(0, 120, 0, 0).hasPoint);
}

TEST(RecordingFormat, PiecesMayEndAnywhere) {
    std::string text;
    // The garbage, the two-byte line end and the blank line give the pieces more awkward places to
    // break. Each round adds 4 events, so 40 rounds make 160.
    for (int i = 0; i < 40; ++i) text += kFourKinds + "garbage\r\n\n";
    const auto whole = Describe(ParseRecording(text));
    ASSERT_EQ(whole.size(), 160u);
    for (size_t piece : {1u, 2u, 3u, 7u, 64u, 1000u}) {
        RecordingParser parser;
        // The last piece may be shorter, since substr stops at the end of the text.
        for (size_t at = 0; at < text.size(); at += piece) parser.Feed(std::string_view(text).substr(at, piece));
        EXPECT_EQ(Describe(parser.Finish()), whole) << piece;
    }
}

TEST(RecordingFormat, LinesOver4KBAreSkippedWhereverThePiecesEnd) {
    const std::string good = R"({"t": 1, "k": "key", "v": "DOWN", "vk": 65})";
    // Exactly at the limit still counts, padded with blanks that are trimmed.
    const std::string atLimit = good + std::string(RecordingParser::kMaxLineBytes - good.size(), ' ');
    // One blank more than allowed. The length is counted before blanks are trimmed, so the line is
    // skipped although its object is short.
    const std::string overLimit = good + std::string(RecordingParser::kMaxLineBytes - good.size() + 1, ' ');
    const std::string endless = "[" + std::string(50000, '0') + "]";
    // The good line after the endless one shows that skipping stops at the line feed. The endless
    // line at the end has none, so it must be counted without one.
    const std::string text = atLimit + "\n" + overLimit + "\n" + endless + "\n" + good + "\n" + endless;
    for (size_t piece : {1u, 100u, 4096u, 70000u}) {
        RecordingParser parser;
        for (size_t at = 0; at < text.size(); at += piece) parser.Feed(std::string_view(text).substr(at, piece));
        const EventList events = parser.Finish();
        // The line at the limit and the short one are kept; the one over the limit and both
        // endless ones make 3 long lines.
        EXPECT_EQ(events.size(), 2u) << piece;
        EXPECT_EQ(parser.LongLines(), 3u) << piece;
    }
}

// The limit's edge, where the last line has no line feed: as many as allowed are kept.
TEST(RecordingParserLimit, KeepsUpToItsLimitAndTellsOfMore) {
    for (const size_t lines : {3u, 4u}) {
        RecordingParser parser(3);
        std::string text;
        // The last object gets no line feed, so it is complete only at Finish and the limit has to
        // hold there too. With 4 lines, 3 events are kept and the fourth only sets TooManyEvents.
        for (size_t i = 0; i < lines; ++i) text += i + 1 < lines ? "{}\n" : "{}";
        parser.Feed(text);
        const EventList events = parser.Finish();
        EXPECT_EQ(events.size(), 3u) << lines;
        EXPECT_EQ(parser.TooManyEvents(), lines > 3) << lines;
    }
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// Pieces of whole lines, about a megabyte each, that together are exactly the text written
// whole, with or without a filter.
TEST(RecordingFormat, PiecesOfTheTextAreTheTextInWholeLines) {
    const EventList four = ParseRecording(kFourKinds);
    EventList events;
    // The four kinds repeat in turn, which makes several megabytes and so more than one piece,
    // even with the keys filtered out.
    for (size_t i = 0; i < 60000; ++i) events.Append(four[i % four.size()]);
    for (const EventFilter filter : {EventFilter{}, EventFilter{true, false}}) {
        RecordingTextPieces pieces(events, filter);
        std::string joined;
        size_t count = 0;
        // An empty piece marks the end. The text is copied into joined before the next call, so no
        // view has to outlast its turn.
        for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
            ASSERT_EQ(piece.back(), '\n');
            // A piece may run past its nominal size because it ends with a whole line; the 200
            // bytes leave room for one.
            EXPECT_LE(piece.size(), RecordingTextPieces::kPieceBytes + 200);
            joined.append(piece);
            ++count;
        }
        // Guards the test itself: with a single piece no boundary between pieces would be checked.
        EXPECT_GT(count, 1u);
        EXPECT_EQ(joined, FormatRecording(events, filter));
    }
    EventList none;
    EXPECT_TRUE(RecordingTextPieces(none).Next().empty());
}

}  // namespace
}  // namespace klikzo
