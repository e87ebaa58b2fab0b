#pragma once

#include <cstdint>
#include <vector>

#include "model/event_list.h"
#include "model/event_selection.h"

namespace klikzo {

struct EventPoint {
    std::int32_t x;
    std::int32_t y;
};

// What one edit changed, and no more: enough to put the list back bit for bit.
// An edit does its parts in this order, and RevertEdit undoes them backwards.
struct EditUndo {
    // 1. Events taken out: their indices in the list before the edit, and the events.
    EventSelection removed;
    std::vector<RecordedEvent> removedEvents;
    // 2. Releases the edit added, at these indices of the list after it.
    EventSelection added;
    // 3. The times of the events from retimedFrom on, before they moved.
    size_t retimedFrom = 0;
    std::vector<double> oldTimes;
    // 4. Events whose point changed, and their points before.
    EventSelection moved;
    std::vector<EventPoint> oldPoints;

    size_t Bytes() const;
};

void RevertEdit(EventList& events, const EditUndo& undo);

// Takes out the events at `at` (sorted indices).
void EraseEvents(EventList& events, const EventSelection& at);
// Puts `inserted` back at the indices `at` that they will have once back (sorted,
// one index per event), moving the events between them up.
void InsertEvents(EventList& events, const EventSelection& at, const std::vector<RecordedEvent>& inserted);

}  // namespace klikzo
