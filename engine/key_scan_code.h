#pragma once

#include <cstdint>

namespace klikzo {

// What a keyboard sends for a key: its scan code and whether the code comes
// after the 0xE0 prefix, which tells the keypad's keys from the others.
struct KeyScanCode {
    std::uint8_t code = 0;
    bool extended = false;
    bool operator==(const KeyScanCode& o) const { return code == o.code && extended == o.extended; }
};

// A US keyboard's set-1 scan code of a virtual-key code, as Windows maps it;
// {0, false} for a code no keyboard sends.
KeyScanCode StandardScanCode(unsigned vk);

// The scan code of `vk` from the system's own mapping (MapVirtualKey with
// MAPVK_VK_TO_VSC_EX: 0xE0 or 0xE1 in the high byte for a prefixed key). The
// system's answer wins, since it knows the layout; the standard table fills in a
// missing code, the prefix of the table's own code where the answer lacks it
// (Wine leaves it out for every key but the right Ctrl and Alt), and the one 0xE1
// key, Pause, which SendInput sends as 0x45 without a prefix.
KeyScanCode ScanCodeOf(unsigned vk, unsigned systemAnswer);

}  // namespace klikzo
