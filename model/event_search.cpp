/*
 * Scans forward for the next mouse or key press, optionally continuing from the top. The event at
 * `start` is itself a candidate, so stepping on from a hit means passing the index after it.
 */
#include "model/event_search.h"

namespace klikzo {

namespace {

bool IsPress(const RecordedEvent& e) {
    return e.action == EventAction::Down && (e.family == EventFamily::Mouse || e.family == EventFamily::Key);
}

}  // namespace

std::optional<size_t> FindPress(const EventList& events, size_t start, bool wrap) {
    const size_t size = events.size();
    // Keeps the wrapped pass below within the list.
    if (start > size) start = size;
    for (size_t i = start; i < size; ++i) {
        if (IsPress(events[i])) return i;
    }
    if (!wrap) return std::nullopt;
    for (size_t i = 0; i < start; ++i) {
        if (IsPress(events[i])) return i;
    }
    return std::nullopt;
}

}  // namespace klikzo
