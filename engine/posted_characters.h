#pragma once

#include <bitset>
#include <string>

#include "platform/input_system.h"

namespace klikzo {

// What a key-down posted to `target` must type itself: the characters the key
// makes with the modifiers the run holds, where they differ from what the bare
// key makes. The target translates a posted WM_KEYDOWN with its own keyboard
// state, in which no posted modifier is down. Empty where that translation is
// what the recording made: a key that makes no character or a control character
// (arrows, F-keys, Enter, Tab, Backspace, Ctrl+letter), a dead key, a shortcut
// (Ctrl or Alt without the other, a Windows key), or the same character.
// `capsLock`: Caps Lock as the run's posted presses toggled it.
std::u16string CharactersToPost(platform::InputSystem& input, platform::WindowHandle target, unsigned vk,
                                unsigned scan, const std::bitset<256>& keysHeld, bool capsLock);

}  // namespace klikzo
