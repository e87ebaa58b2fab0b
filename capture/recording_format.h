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

// Drops the "mouse" events unless `keepMouse` and the "key" events unless
// `keepKeyboard`; events of any other kind are always kept.
EventList FilterEvents(const EventList& events, bool keepMouse, bool keepKeyboard);

}  // namespace klikzo
