#pragma once

#include "model/event_list.h"
#include "model/event_selection.h"

namespace klikzo {

// The moves within `scope` that a replay can do without: a move is kept when it is
// at least `pixels` from the last kept move or `ms` after it, when it is the last
// move before a button or wheel event (the press lands where it was recorded), or
// when it is the last move of a stretch of the scope (the pointer ends where it ended).
EventSelection MovesToThin(const EventList& events, const EventSelection& scope, double pixels, double ms);

}  // namespace klikzo
