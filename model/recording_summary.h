#pragma once

#include <cstddef>
#include <string>

#include "model/event_list.h"
#include "model/event_selection.h"

namespace klikzo {

// What the editor's summary line tells of a recording.
struct RecordingSummary {
    size_t events = 0;
    double seconds = 0;  // the last event's time
    size_t clicks = 0;   // button presses
    size_t keys = 0;     // key presses
    size_t moves = 0;
};

RecordingSummary SummarizeRecording(const EventList& events);

// The selected events' stretch: from the first selected event's time to the last's.
struct SelectionSpan {
    double from = 0;
    double to = 0;
    size_t count = 0;
};

SelectionSpan SpanOfSelection(const EventList& events, const EventSelection& selection);

// "m:ss.mmm", the minutes as many as there are: 75.5 s reads "1:15.500".
std::string MinutesAndSeconds(double seconds);

}  // namespace klikzo
