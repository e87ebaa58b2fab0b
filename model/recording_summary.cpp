/*
 * Computes the figures shown for a recording and for a selection in it, and formats a time as
 * text.
 */
#include "model/recording_summary.h"

#include <cmath>
#include <cstdio>

namespace klikzo {

RecordingSummary SummarizeRecording(const EventList& events) {
    RecordingSummary summary;
    summary.events = events.size();
    // Takes the last event's time as the length, which relies on events being in time order; an
    // empty recording keeps 0.
    if (!events.empty()) summary.seconds = events[events.size() - 1].t;
    for (const RecordedEvent& e : events) {
        // Only Down counts, so a press and its release make one click.
        if (e.family == EventFamily::Mouse && e.action == EventAction::Down) ++summary.clicks;
        if (e.family == EventFamily::Key && e.action == EventAction::Down) ++summary.keys;
        if (e.family == EventFamily::Mouse && e.action == EventAction::Move) ++summary.moves;
    }
    return summary;
}

SelectionSpan SpanOfSelection(const EventList& events, const EventSelection& selection) {
    if (selection.Empty() || selection.First() >= events.size()) return {};
    // Without a copy in the common case: a selection built row by row may hold a range a row.
    if (selection.Last() < events.size()) return {events[selection.First()].t, events[selection.Last()].t, selection.Count()};
    // Some selected rows lie past the end. The first does not, by the test above, so the clipped
    // selection is not empty.
    const EventSelection within = selection.Within(events.size());
    return {events[within.First()].t, events[within.Last()].t, within.Count()};
}

std::string MinutesAndSeconds(double seconds) {
    // Rounding to whole milliseconds before splitting lets the carry through: 59.9996 s becomes
    // 60000 ms and reads "1:00.000". Negative, infinite and NaN times read as zero.
    const long long ms = std::isfinite(seconds) && seconds > 0 ? std::llround(seconds * 1000) : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
    return text;
}

}  // namespace klikzo
