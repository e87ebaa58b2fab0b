#pragma once

#include "model/edit_undo.h"

namespace klikzo {

// Takes the events of `remove` out of the list and records them in `undo`, without
// leaving a key or a mouse button down that the list used to release:
// - a release whose press stays is kept where it was while kept events follow it,
//   so the key is held just as long as it was recorded;
// - when the removal cut the list's end between a press and its release, the
//   release is taken out and one is added after the last kept event, at its time;
// - a release whose press went stays: releasing what is not down does nothing.
void RemoveEvents(EventList& events, const EventSelection& remove, EditUndo& undo);

}  // namespace klikzo
