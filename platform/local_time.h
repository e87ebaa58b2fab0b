#pragma once

#include <ctime>

namespace klikzo::platform {

// The current local time, broken down; safe to call from any thread.
std::tm LocalTimeNow();

}  // namespace klikzo::platform
