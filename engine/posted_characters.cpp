#include "engine/posted_characters.h"

#include <algorithm>
#include <iterator>

namespace klikzo {

namespace {

constexpr unsigned kShifts[] = {0x10, 0xA0, 0xA1};
constexpr unsigned kControls[] = {0x11, 0xA2, 0xA3};
constexpr unsigned kAlts[] = {0x12, 0xA4, 0xA5};
constexpr unsigned kRightAlt = 0xA5;
constexpr unsigned kWindowsKeys[] = {0x5B, 0x5C};

template <size_t N>
bool AnyHeld(const std::bitset<256>& keysHeld, const unsigned (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](unsigned vk) { return keysHeld[vk]; });
}

bool Printable(const std::u16string& units) {
    return !units.empty() && std::all_of(units.begin(), units.end(),
                                         [](char16_t unit) { return unit >= 0x20 && unit != 0x7F; });
}

platform::KeyModifiers ModifiersOf(const std::bitset<256>& keysHeld, bool capsLock) {
    platform::KeyModifiers modifiers;
    modifiers.shift = AnyHeld(keysHeld, kShifts);
    modifiers.control = AnyHeld(keysHeld, kControls);
    modifiers.alt = AnyHeld(keysHeld, kAlts);
    modifiers.rightAlt = keysHeld[kRightAlt];
    modifiers.capsLock = capsLock;
    return modifiers;
}

}  // namespace

std::u16string CharactersToPost(platform::InputSystem& input, platform::WindowHandle target, unsigned vk,
                                unsigned scan, const std::bitset<256>& keysHeld, bool capsLock) {
    const platform::KeyModifiers modifiers = ModifiersOf(keysHeld, capsLock);
    // Nothing held: the target makes the same character. Most keys of a replay end
    // here, without a look-up.
    if (modifiers == platform::KeyModifiers{}) return {};
    // Ctrl+Alt is AltGr; either alone, or a Windows key, makes a shortcut.
    if (modifiers.control != modifiers.alt || AnyHeld(keysHeld, kWindowsKeys)) return {};
    const platform::KeyText made = input.TextOfKey(target, vk, scan, modifiers);
    if (made.dead || !Printable(made.units)) return {};
    const platform::KeyText bare = input.TextOfKey(target, vk, scan, platform::KeyModifiers{});
    if (!bare.dead && bare.units == made.units) return {};
    return made.units;
}

}  // namespace klikzo
