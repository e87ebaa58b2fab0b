/*
 * Tests a chosen key against a reported one, folding side-specific modifier codes into the plain
 * code first.
 */
#include "model/key_match.h"

namespace klikzo {

namespace {

constexpr std::uint32_t kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;
constexpr std::uint32_t kLeftShift = 0xA0, kRightAlt = 0xA5;

}  // namespace

std::uint32_t EitherSideModifierOf(std::uint32_t reported) {
    if (reported < kLeftShift || reported > kRightAlt) return 0;
    // LSHIFT, RSHIFT, LCTRL, RCTRL, LALT, RALT in pairs.
    constexpr std::uint32_t kPlain[] = {kShift, kCtrl, kAlt};
    // Integer division sends both sides of a pair to one slot: 0xA3 gives 3 / 2 = 1, kCtrl.
    return kPlain[(reported - kLeftShift) / 2];
}

bool KeyMatches(std::uint32_t chosen, std::uint32_t reported) {
    // Without the zero test an unset key would match every non-modifier key, for which
    // EitherSideModifierOf also gives 0.
    return chosen != 0 && (chosen == reported || chosen == EitherSideModifierOf(reported));
}

bool KeysOverlap(std::uint32_t first, std::uint32_t second) {
    if (first == 0 || second == 0) return false;
    return first == second || first == EitherSideModifierOf(second) || second == EitherSideModifierOf(first);
}

}  // namespace klikzo
