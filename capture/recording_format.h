#pragma once

#include <string>

#include "storage/event_list.h"
#include "storage/json_value.h"

namespace klikzo {

// A recording file: each event's one-line JSON text followed by a line feed.
// No events give an empty file.
std::string FormatRecording(const EventList& events);

// Every line that holds a JSON object, in line order. Blank lines, line ends of
// either kind, a byte-order mark and lines that are not objects are passed over
// quietly, so a file edited by hand still plays what it can.
EventList ParseRecording(const std::string& bytes);

// Members read the way replay reads them: no member is required. A missing or
// non-numeric member counts as 0, true as 1.
double EventNumber(const JsonValue& event, const char* key);
// A string member's bytes as they are; a missing or non-string member gives
// `fallback`, which replay takes as "left" for "b" and "" for the others.
std::string EventString(const JsonValue& event, const char* key, const char* fallback);

// Drops the "mouse" events unless `keepMouse` and the "key" events unless
// `keepKeyboard`; events of any other kind are always kept.
EventList FilterEvents(const EventList& events, bool keepMouse, bool keepKeyboard);

}  // namespace klikzo
