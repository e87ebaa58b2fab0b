#pragma once

#include <cstdint>

namespace klikzo {

// The low-level hook reports the side of a modifier (LSHIFT, RCTRL, ...), never
// SHIFT, CTRL or ALT themselves: a key the user chose by the plain name stands
// for either side.
bool KeyMatches(std::uint32_t chosen, std::uint32_t reported);

// SHIFT, CTRL or ALT for a key of either side; 0 for every other key.
std::uint32_t EitherSideModifierOf(std::uint32_t reported);

// Whether one press could ever match both keys: SHIFT and LSHIFT do, LSHIFT and RSHIFT do not.
bool KeysOverlap(std::uint32_t first, std::uint32_t second);

}  // namespace klikzo
