#pragma once

#include <cstdint>

namespace klikzo {

// Put into the extra-information field of every event we synthesise, so that
// our own hooks can tell our input from the user's. "KLKZ".
constexpr std::uintptr_t kInjectionMarker = 0x4B4C4B5A;

}  // namespace klikzo
