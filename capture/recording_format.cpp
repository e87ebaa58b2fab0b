/*
 * Converts event lists to text with one JSON object per line, and back. For writing,
 * AppendEventLine formats one event, which FormatRecording gathers into a single string and
 * RecordingTextPieces into a series of pieces. For reading, RecordingParser accepts bytes cut at
 * any place: Feed splits them at newlines, Continue keeps an unfinished line for the next call,
 * and ParseLine turns a whole line into an event. Finish must come last, since it parses a final
 * line that has no newline. A line that does not parse is skipped and the rest is still read.
 */
#include "capture/recording_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "storage/json_reader.h"
#include "storage/json_writer.h"
#include "model/mouse_button.h"

namespace klikzo {

namespace {

// The carriage return counts as blank so that lines ending in CR LF parse like the others.
bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Any other action gives an empty text, which EventBuilder reads back as Other.
const char* ActionName(EventAction action) {
    switch (action) {
        case EventAction::Down: return "DOWN";
        case EventAction::Up: return "UP";
        case EventAction::Move: return "MOVE";
        case EventAction::Wheel: return "WHEEL";
        default: return "";
    }
}

const char* ButtonName(int button) {
    switch (button) {
        case kMouseRight: return "right";
        case kMouseMiddle: return "middle";
        default: return "left";
    }
}

// One line built in place and appended whole: a million lines are a million appends, not twenty million.
class LineBuilder {
public:
    // N includes the terminating zero, which must not get into the line.
    template <size_t N>
    void Literal(const char (&text)[N]) {
        std::memcpy(at_, text, N - 1);
        at_ += N - 1;
    }
    // Copied as it stands, without JSON escaping or a check for room: pass only short texts free
    // of quotes, backslashes and control characters.
    void Text(const char* text) {
        const size_t n = std::strlen(text);
        std::memcpy(at_, text, n);
        at_ += n;
    }
    void Number(double number) { at_ = WriteJsonNumber(at_, number); }
    void Member(const char* name, double number) {
        Literal(", \"");
        Text(name);
        Literal("\": ");
        Number(number);
    }
    void Member(const char* name, const char* text) {
        Literal(", \"");
        Text(name);
        Literal("\": \"");
        Text(text);
        Literal("\"");
    }
    void AppendTo(std::string& out) const { out.append(line_, static_cast<size_t>(at_ - line_)); }

private:
    // The longest line: six members, their names and texts short, the numbers at their longest.
    char line_[6 * (kJsonNumberMaxChars + 16) + 16];
    // Points into this object's own buffer, so a copied LineBuilder would go on writing into the
    // one it was copied from.
    char* at_ = line_;
};

// Toward zero, clamped to the int range; NaN gives 0.
std::int32_t Truncate(double v) {
    // Written as a negation so that NaN, for which each comparison is false, ends up here too;
    // casting it or a value out of range is undefined. So 2.9 gives 2, -2.9 gives -2 and 1e10
    // gives INT32_MAX.
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(v);
}

// Collects the members of one line's object with the defaults every reader
// applies. The first member of a name counts, as an object lookup finds it. Takes
// them from either reader: the quick one for the lines a recorder writes, the
// general one for whatever else a file holds.
class EventBuilder : public FlatMemberVisitor, public JsonMemberVisitor {
public:
    void Member(std::string_view key, const FlatValue& value) override {
        Take(SlotOf(key), value.isNumber ? Value{Value::Number, value.number, {}} : Value{Value::Text, 0, value.text});
    }
    void Member(const std::string& key, const JsonValue& value) override {
        switch (value.Kind()) {
            case JsonKind::Number: Take(SlotOf(key), {Value::Number, value.Number(), {}}); break;
            case JsonKind::Bool: Take(SlotOf(key), {Value::Number, value.Flag() ? 1.0 : 0.0, {}}); break;
            case JsonKind::String: Take(SlotOf(key), {Value::Text, 0, value.Text()}); break;
            // Null, arrays and objects still claim their slot but leave the default in place.
            default: Take(SlotOf(key), {Value::Other, 0, {}}); break;
        }
    }

    RecordedEvent Event() const {
        // Truncated before the range check, so 254.9 passes as 254 while 0.9 becomes 0, which
        // stands for no key.
        const double vk = std::trunc(vk_);
        RecordedEvent event{};
        event.t = t_;
        event.x = Truncate(x_);
        event.y = Truncate(y_);
        event.delta = Truncate(d_);
        // Anything but a real key code would be sent as some other key.
        event.vk = vk >= 1 && vk <= 254 ? static_cast<std::uint32_t>(vk) : 0;
        // Kept only so that a recording read and written again stays the same; never played.
        const double scan = std::trunc(scan_);
        event.scan = scan >= 0 && scan <= 4294967295.0 ? static_cast<std::uint32_t>(scan) : 0;
        event.family = family_;
        event.action = action_;
        event.button = static_cast<std::uint8_t>(button_);
        // Asks whether both names were there, not what they held; a line with only one of them has
        // no point.
        event.hasPoint = (seen_ & (1u << kX)) != 0 && (seen_ & (1u << kY)) != 0;
        return event;
    }

private:
    // The values double as bit positions in seen_, from 0 for kT to 8 for kD. kNone must be
    // filtered out before any shift.
    enum Slot { kNone = -1, kT, kK, kV, kVk, kS, kB, kX, kY, kD };
    // What a member's value is, as far as an event cares: true and false count as 1 and 0.
    struct Value {
        enum Kind { Number, Text, Other } kind;
        double number;
        // Compared during Take and not kept, so it may point into memory that the reader owns.
        std::string_view text;
    };

    static Slot SlotOf(std::string_view key) {
        if (key.size() == 1) {
            switch (key[0]) {
                case 't': return kT;
                case 'k': return kK;
                case 'v': return kV;
                case 'b': return kB;
                case 'x': return kX;
                case 'y': return kY;
                case 'd': return kD;
                case 's': return kS;
                default: return kNone;
            }
        }
        return key == "vk" ? kVk : kNone;
    }
    void Take(Slot slot, const Value& value) {
        if (slot == kNone) return;
        const unsigned bit = 1u << slot;
        // The first member of a name claims the slot even if its value is of the wrong kind: after
        // "t": "a", a later "t": 5 is ignored and the time stays 0.
        if (seen_ & bit) return;
        seen_ |= bit;
        switch (slot) {
            case kT: Number(value, t_); break;
            case kX: Number(value, x_); break;
            case kY: Number(value, y_); break;
            case kD: Number(value, d_); break;
            case kVk: Number(value, vk_); break;
            case kS: Number(value, scan_); break;
            case kK:
                if (value.kind == Value::Text) {
                    const std::string_view k = value.text;
                    family_ = k == "key" ? EventFamily::Key : k == "mouse" ? EventFamily::Mouse : EventFamily::Other;
                }
                break;
            case kV:
                if (value.kind == Value::Text) {
                    const std::string_view v = value.text;
                    action_ = v == "DOWN"    ? EventAction::Down
                              : v == "UP"    ? EventAction::Up
                              : v == "MOVE"  ? EventAction::Move
                              : v == "WHEEL" ? EventAction::Wheel
                                             : EventAction::Other;
                }
                break;
            case kB:
                if (value.kind == Value::Text) {
                    const std::string_view b = value.text;
                    button_ = b == "right" ? kMouseRight : b == "middle" ? kMouseMiddle : kMouseLeft;
                }
                break;
            default:
                break;
        }
    }
    // A text leaves the default of 0, and an infinite or NaN number is stored as 0, so the fields
    // are always finite.
    static void Number(const Value& value, double& target) {
        if (value.kind == Value::Number) target = std::isfinite(value.number) ? value.number : 0;
    }

    unsigned seen_ = 0;
    double t_ = 0, x_ = 0, y_ = 0, d_ = 0, vk_ = 0, scan_ = 0;
    EventFamily family_ = EventFamily::Other;
    EventAction action_ = EventAction::Other;
    int button_ = kMouseLeft;
};

}  // namespace

// Adds no newline; the callers do. The fullest line is a button event with t, k, v, b, x and y,
// the six members that LineBuilder's buffer is sized for, so a seventh needs a larger buffer. An
// event of any other family is written with its time alone.
void AppendEventLine(std::string& out, const RecordedEvent& event) {
    LineBuilder line;
    line.Literal("{\"t\": ");
    line.Number(event.t);
    if (event.family == EventFamily::Key) {
        line.Member("k", "key");
        // For a key, every action but Up is written as DOWN.
        line.Member("v", event.action == EventAction::Up ? "UP" : "DOWN");
        line.Member("vk", static_cast<double>(event.vk));
        line.Member("s", static_cast<double>(event.scan));
    } else if (event.family == EventFamily::Mouse) {
        line.Member("k", "mouse");
        line.Member("v", ActionName(event.action));
        if (event.action == EventAction::Down || event.action == EventAction::Up) {
            line.Member("b", ButtonName(event.button));
        } else if (event.action == EventAction::Wheel) {
            line.Member("d", static_cast<double>(event.delta));
        }
        // A point that the file it came from did not hold is not made up.
        if (event.hasPoint || event.action == EventAction::Move) {
            line.Member("x", static_cast<double>(event.x));
            line.Member("y", static_cast<double>(event.y));
        }
    }
    line.Literal("}");
    line.AppendTo(out);
}

std::string FormatRecording(const EventList& events, EventFilter filter) {
    std::string text;
    // More than most lines take: one allocation, never copied as it grows (untouched
    // pages of a large block take no physical memory).
    text.reserve(events.size() * 80);
    for (const RecordedEvent& event : events) {
        if (!filter.Keeps(event)) continue;
        AppendEventLine(text, event);
        text += '\n';
    }
    return text;
}

RecordingTextPieces::RecordingTextPieces(const EventList& events, EventFilter filter)
    : events_(events), filter_(filter) {}

// The view shows piece_, which the next call overwrites, so use it up first. Filtered events are
// passed over within the loop, so an empty piece means the end and not a stretch without kept
// events.
std::string_view RecordingTextPieces::Next() {
    piece_.clear();
    // The size is checked before a line is added, so a piece ends on a whole line and may exceed
    // kPieceBytes by part of one.
    while (next_ < events_.size() && piece_.size() < kPieceBytes) {
        const RecordedEvent& event = events_[next_++];
        if (!filter_.Keeps(event)) continue;
        AppendEventLine(piece_, event);
        piece_ += '\n';
    }
    return piece_;
}

void RecordingParser::ParseLine(std::string_view line) {
    // Measured with its blanks, by the same limit as in Continue, so a line fares alike whether it
    // came whole or in parts.
    if (line.size() > kMaxLineBytes) {
        ++longLines_;
        return;
    }
    size_t first = 0, last = line.size();
    while (first < last && IsLineBlank(line[first])) ++first;
    while (last > first && IsLineBlank(line[last - 1])) --last;
    if (first == last) return;
    // The line alone: a value can never run on into the next line.
    const std::string_view object = line.substr(first, last - first);
    EventBuilder builder;
    JsonReader quick(object);
    if (!quick.ParseFlatObject(builder)) {
        // The quick reader may have delivered some members before it gave up. They would hold
        // their slots against the general reader's values, so the builder starts empty again.
        builder = EventBuilder();
        JsonReader reader(object);
        if (!reader.ParseObjectMembers(builder)) return;
    }
    // Checked only once the line has parsed, so blank or broken lines after the last event that
    // fits do not set the flag.
    if (events_.size() >= maxEvents_) {
        tooManyEvents_ = true;
        return;
    }
    events_.Append(builder.Event());
}

void RecordingParser::Continue(std::string_view part) {
    // This line was counted as too long when skipping began; the rest of it is dropped without
    // being counted again.
    if (skippingLine_) return;
    // Checked before appending, so partial_ stays within kMaxLineBytes even if a newline never
    // comes.
    if (partial_.size() + part.size() > kMaxLineBytes) {
        partial_.clear();
        skippingLine_ = true;
        ++longLines_;
        return;
    }
    partial_.append(part);
}

void RecordingParser::Feed(std::string_view bytes) {
    size_t start = 0;
    // skippingLine_ is needed as well, because partial_ is emptied when a line is given up.
    // Without it, the tail of an overlong line would be parsed as a line of its own.
    const bool lineUnderWay = !partial_.empty() || skippingLine_;
    if (lineUnderWay) {
        const size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            Continue(bytes);
            return;
        }
        Continue(bytes.substr(0, end));
        // Fed `{"t": 1` and then `}` with a newline, partial_ holds the whole object here.
        if (!skippingLine_) ParseLine(partial_);
        partial_.clear();
        skippingLine_ = false;
        start = end + 1;
    }
    for (;;) {
        const size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) break;
        // Lines that lie whole within the block are parsed in place, without a copy into partial_.
        ParseLine(bytes.substr(start, end - start));
        start = end + 1;
    }
    // What follows the last newline, possibly nothing, waits for the next Feed or for Finish.
    Continue(bytes.substr(start));
}

EventList RecordingParser::Finish() {
    // An overlong last line was already counted in Continue and has nothing left to parse.
    if (!partial_.empty() && !skippingLine_) ParseLine(partial_);
    partial_.clear();
    skippingLine_ = false;
    // A member is not moved by a plain return, so without the explicit move the whole list would
    // be taken as an lvalue.
    return std::move(events_);
}

// The parser's notes on overlong lines and surplus events are lost with it; a caller that needs
// them has to use RecordingParser directly.
EventList ParseRecording(std::string_view bytes) {
    RecordingParser parser;
    parser.Feed(bytes);
    return parser.Finish();
}

}  // namespace klikzo
