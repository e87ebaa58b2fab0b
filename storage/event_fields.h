#pragma once

#include <string>

#include "storage/json_value.h"

namespace klikzo {

// Members of a recorded event with the defaults every reader applies, so a
// damaged line still plays as something harmless.
// A number member; missing or not a number is 0, true is 1.
double EventNumber(const JsonValue& event, const char* key);
// A string member; missing or not a string gives the fallback.
std::string EventString(const JsonValue& event, const char* key, const char* fallback = "");

}  // namespace klikzo
