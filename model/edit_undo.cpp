/*
 * Moves events within the list in place and reverses a whole edit from its EditUndo. Erasing
 * closes gaps from the front, inserting opens them from the back, and RevertEdit calls both after
 * restoring points and times.
 */
#include "model/edit_undo.h"

namespace klikzo {

size_t EditUndo::Bytes() const {
    return (removed.Ranges().size() + added.Ranges().size() + moved.Ranges().size()) * sizeof(IndexRange) +
           removedEvents.size() * sizeof(RecordedEvent) + oldTimes.size() * sizeof(double) +
           oldPoints.size() * sizeof(EventPoint);
}

void EraseEvents(EventList& events, const EventSelection& at) {
    if (at.Empty()) return;
    const auto& ranges = at.Ranges();
    size_t write = ranges.front().begin;
    for (size_t r = 0; r < ranges.size(); ++r) {
        const size_t keptEnd = r + 1 < ranges.size() ? ranges[r + 1].begin : events.size();
        // The write index stays behind the read index, so no event is lost. Taking 1 and 4 out of
        // six events moves 2 and 3 to 1 and 2, then 5 to 3, leaving four.
        for (size_t read = ranges[r].end; read < keptEnd; ++read) events[write++] = events[read];
    }
    events.Resize(write);
}

void InsertEvents(EventList& events, const EventSelection& at, const std::vector<RecordedEvent>& inserted) {
    if (inserted.empty()) return;
    size_t source = events.size();
    const size_t total = source + inserted.size();
    events.Resize(total);
    // From the back, so that every event moves once and nothing is overwritten before it moved.
    size_t target = total, next = inserted.size();
    const auto& ranges = at.Ranges();
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
        while (target > r->end) events[--target] = events[--source];
        while (target > r->begin) events[--target] = inserted[--next];
    }
}

// Points and times are stored by their indices after the edit, so they go back before any event
// shifts. Added releases then leave before the removed events return, whose indices belong to the
// list before the edit.
void RevertEdit(EventList& events, const EditUndo& undo) {
    size_t i = 0;
    for (const IndexRange& r : undo.moved.Ranges()) {
        for (size_t at = r.begin; at < r.end; ++at, ++i) {
            events[at].x = undo.oldPoints[i].x;
            events[at].y = undo.oldPoints[i].y;
        }
    }
    for (size_t k = 0; k < undo.oldTimes.size(); ++k) events[undo.retimedFrom + k].t = undo.oldTimes[k];
    EraseEvents(events, undo.added);
    InsertEvents(events, undo.removed, undo.removedEvents);
}

}  // namespace klikzo
