#pragma once

#include <cstddef>
#include <optional>

#include "model/event_list.h"

namespace klikzo {

// The first click (button press) or key press at `start` or after it, for F3. With
// `wrap`, the search goes on from the list's start up to `start`, as a find does in
// a text editor; without, it stops at the end.
std::optional<size_t> FindPress(const EventList& events, size_t start, bool wrap);

}  // namespace klikzo
