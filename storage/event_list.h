#pragma once

#include <memory>
#include <vector>

#include "storage/json_value.h"

namespace klikzo {

// The events of a recording, one JSON object each, in the order they happened.
using EventList = std::vector<JsonValue>;
// Whoever holds one plays or forwards it; nobody changes it, so sharing is as
// good as a copy each.
using SharedEventList = std::shared_ptr<const EventList>;

}  // namespace klikzo
