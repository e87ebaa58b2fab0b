#include "capture/recording_format.h"

#include <utility>

#include "storage/event_fields.h"
#include "storage/json_reader.h"

namespace klikzo {

namespace {

bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string FormatRecording(const EventList& events) {
    std::string text;
    for (const JsonValue& event : events) {
        text += event.ToCompactText();
        text += '\n';
    }
    return text;
}

EventList ParseRecording(const std::string& bytes) {
    EventList events;
    size_t lineStart = 0;
    while (lineStart < bytes.size()) {
        size_t lineEnd = bytes.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = bytes.size();
        size_t first = lineStart, last = lineEnd;
        while (first < last && IsLineBlank(bytes[first])) ++first;
        while (last > first && IsLineBlank(bytes[last - 1])) --last;
        lineStart = lineEnd + 1;
        if (first == last) continue;

        // A copy of the line alone, so that a value can never run on into the next line.
        const std::string line = bytes.substr(first, last - first);
        JsonReader reader(line);
        JsonValue value;
        if (reader.ParseValue(value) && value.Kind() == JsonKind::Object) events.push_back(std::move(value));
    }
    return events;
}

EventList FilterEvents(const EventList& events, bool keepMouse, bool keepKeyboard) {
    EventList kept;
    kept.reserve(events.size());
    for (const JsonValue& event : events) {
        const std::string family = EventString(event, "k", "");
        if (family == "mouse" && !keepMouse) continue;
        if (family == "key" && !keepKeyboard) continue;
        kept.push_back(event);
    }
    return kept;
}

}  // namespace klikzo
