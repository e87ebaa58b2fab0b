/*
 * Checks that a key keeps its own scan code and prefix on the way from its virtual-key code to the
 * input sent or posted for it. One table of expected values drives the first two tests: one ties
 * its names to the key codes the program uses, the other feeds its scan codes to a fake system and
 * reads back what the injector makes of them. The last test calls the mapping functions directly,
 * for answers that differ from the table and for keys that have no scan code.
 */
#include "engine/key_scan_code.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input_injector.h"
#include "model/key_names.h"
#include "platform/fake/fake_input_system.h"
#include "platform/win32_constants.h"

namespace klikzo {
namespace {

using namespace win;

// The prefix is kept apart from the scan byte because the byte alone doesn't identify a key: LCTRL
// and RCTRL both have 0x1D, and only the flag tells them apart.
struct Expected {
    unsigned vk;
    std::uint8_t scan;
    bool extended;
};

// What a US keyboard sends for each key a user can name, and for the other keys
// a recording may hold; the extended ones go after the 0xE0 prefix.
// clang-format off
const std::map<std::string, Expected> kKeys = {
    {"A", {0x41, 0x1E, false}}, {"B", {0x42, 0x30, false}}, {"C", {0x43, 0x2E, false}}, {"D", {0x44, 0x20, false}},
    {"E", {0x45, 0x12, false}}, {"F", {0x46, 0x21, false}}, {"G", {0x47, 0x22, false}}, {"H", {0x48, 0x23, false}},
    {"I", {0x49, 0x17, false}}, {"J", {0x4A, 0x24, false}}, {"K", {0x4B, 0x25, false}}, {"L", {0x4C, 0x26, false}},
    {"M", {0x4D, 0x32, false}}, {"N", {0x4E, 0x31, false}}, {"O", {0x4F, 0x18, false}}, {"P", {0x50, 0x19, false}},
    {"Q", {0x51, 0x10, false}}, {"R", {0x52, 0x13, false}}, {"S", {0x53, 0x1F, false}}, {"T", {0x54, 0x14, false}},
    {"U", {0x55, 0x16, false}}, {"V", {0x56, 0x2F, false}}, {"W", {0x57, 0x11, false}}, {"X", {0x58, 0x2D, false}},
    {"Y", {0x59, 0x15, false}}, {"Z", {0x5A, 0x2C, false}},
    {"0", {0x30, 0x0B, false}}, {"1", {0x31, 0x02, false}}, {"2", {0x32, 0x03, false}}, {"3", {0x33, 0x04, false}},
    {"4", {0x34, 0x05, false}}, {"5", {0x35, 0x06, false}}, {"6", {0x36, 0x07, false}}, {"7", {0x37, 0x08, false}},
    {"8", {0x38, 0x09, false}}, {"9", {0x39, 0x0A, false}},
    {"F1", {0x70, 0x3B, false}}, {"F2", {0x71, 0x3C, false}}, {"F3", {0x72, 0x3D, false}}, {"F4", {0x73, 0x3E, false}},
    {"F5", {0x74, 0x3F, false}}, {"F6", {0x75, 0x40, false}}, {"F7", {0x76, 0x41, false}}, {"F8", {0x77, 0x42, false}},
    {"F9", {0x78, 0x43, false}}, {"F10", {0x79, 0x44, false}}, {"F11", {0x7A, 0x57, false}}, {"F12", {0x7B, 0x58, false}},
    {"F13", {0x7C, 0x64, false}}, {"F24", {0x87, 0x76, false}},
    {"SPACE", {0x20, 0x39, false}}, {"ENTER", {0x0D, 0x1C, false}}, {"TAB", {0x09, 0x0F, false}},
    {"ESC", {0x1B, 0x01, false}}, {"BACKSPACE", {0x08, 0x0E, false}}, {"CAPSLOCK", {0x14, 0x3A, false}},
    {"DELETE", {0x2E, 0x53, true}}, {"INSERT", {0x2D, 0x52, true}}, {"HOME", {0x24, 0x47, true}},
    {"END", {0x23, 0x4F, true}}, {"PAGEUP", {0x21, 0x49, true}}, {"PAGEDOWN", {0x22, 0x51, true}},
    {"UP", {0x26, 0x48, true}}, {"DOWN", {0x28, 0x50, true}}, {"LEFT", {0x25, 0x4B, true}},
    {"RIGHT", {0x27, 0x4D, true}},
    {"CTRL", {0x11, 0x1D, false}}, {"SHIFT", {0x10, 0x2A, false}}, {"ALT", {0x12, 0x38, false}},
    {"LCTRL", {0xA2, 0x1D, false}}, {"RCTRL", {0xA3, 0x1D, true}}, {"LSHIFT", {0xA0, 0x2A, false}},
    {"RSHIFT", {0xA1, 0x36, false}}, {"LALT", {0xA4, 0x38, false}}, {"RALT", {0xA5, 0x38, true}},
    {"LWIN", {0x5B, 0x5B, true}}, {"RWIN", {0x5C, 0x5C, true}},
    {"PRINTSCREEN", {0x2C, 0x37, true}}, {"NUMLOCK", {0x90, 0x45, true}}, {"SCROLLLOCK", {0x91, 0x46, false}},
    {"NUM0", {0x60, 0x52, false}}, {"NUM5", {0x65, 0x4C, false}}, {"NUM9", {0x69, 0x49, false}},
    {"MULTIPLY", {0x6A, 0x37, false}}, {"ADD", {0x6B, 0x4E, false}}, {"SUBTRACT", {0x6D, 0x4A, false}},
    {"DECIMAL", {0x6E, 0x53, false}}, {"DIVIDE", {0x6F, 0x35, true}},
    {"`", {0xC0, 0x29, false}}, {"-", {0xBD, 0x0C, false}}, {"=", {0xBB, 0x0D, false}}, {"[", {0xDB, 0x1A, false}},
    {"]", {0xDD, 0x1B, false}}, {"\\", {0xDC, 0x2B, false}}, {";", {0xBA, 0x27, false}}, {"'", {0xDE, 0x28, false}},
    {",", {0xBC, 0x33, false}}, {".", {0xBE, 0x34, false}}, {"/", {0xBF, 0x35, false}},
    // No names, but a recording holds them.
    {"(apps)", {0x5D, 0x5D, true}}, {"(pause)", {0x13, 0x45, false}},
    {"(volume mute)", {0xAD, 0x20, true}}, {"(volume down)", {0xAE, 0x2E, true}}, {"(volume up)", {0xAF, 0x30, true}},
    {"(next track)", {0xB0, 0x19, true}}, {"(previous track)", {0xB1, 0x10, true}},
    {"(media stop)", {0xB2, 0x24, true}}, {"(play/pause)", {0xB3, 0x22, true}},
    {"(browser back)", {0xA6, 0x6A, true}}, {"(browser forward)", {0xA7, 0x69, true}},
    {"(browser refresh)", {0xA8, 0x67, true}}, {"(browser home)", {0xAC, 0x32, true}},
    {"(mail)", {0xB4, 0x6C, true}},
};
// clang-format on

TEST(KeyScanCodes, TheTableHoldsEveryKeyTheKeyListOffersUnderItsCode) {
    for (const std::string& name : KeyChoiceNames()) {
        // This entry of the list stands for no key, so it has no row to look up.
        if (name == kNoKeyName) continue;
        const auto it = kKeys.find(name);
        // Must end the test on a miss, since the next line dereferences the iterator.
        ASSERT_NE(it, kKeys.end()) << name;
        EXPECT_EQ(static_cast<unsigned>(KeyCodeOfName(name)), it->second.vk) << name;
    }
    // The other direction: a row's name must also resolve to its code, which covers names the list
    // may not offer.
    for (const auto& [name, key] : kKeys) {
        // A name in parentheses is only a label for failure messages, so it isn't looked up.
        if (name[0] != '(') {
            EXPECT_EQ(static_cast<unsigned>(KeyCodeOfName(name)), key.vk) << name;
        }
    }
}

// However the system answers (Windows with the prefix, Wine without it for some
// keys, or not at all), game mode sends each key's own scan code and prefix, and a
// posted key message carries the same.
TEST(KeyScanCodes, GameModeSendsEachKeyAsItselfWhateverTheSystemAnswers) {
    enum class Answer { WithPrefix, WithoutPrefix, Nothing };
    for (const Answer answer : {Answer::WithPrefix, Answer::WithoutPrefix, Answer::Nothing}) {
        platform::FakeInputSystem desktop;
        // Empties the map so that the Nothing round has no entry for any key, and the other rounds
        // hold just what the loop below puts in.
        desktop.scanCodes.clear();
        for (const auto& [name, key] : kKeys) {
            // Without the prefix, RCTRL is answered 0x1D, the same as LCTRL, so the flag expected
            // below can't come from the answer.
            unsigned code = key.scan;
            // The prefix goes in the high byte: DELETE's 0x53 becomes 0xE053.
            if (answer == Answer::WithPrefix && key.extended) code |= 0xE000;
            // Replaces the plain 0x45 set above. The row still expects 0x45 and no flag, so this
            // answer must not be split like the 0xE0 ones: its low byte, 0x1D, is Ctrl's.
            if (answer == Answer::WithPrefix && key.vk == 0x13) code = 0xE11D;  // Pause, as Windows maps it
            if (answer != Answer::Nothing) desktop.scanCodes[key.vk] = code;
        }
        // Built anew for each kind of answer, after the map is filled, so that nothing looked up
        // in one round can serve the next.
        InputInjector injector(desktop);
        for (const auto& [name, key] : kKeys) {
            // Leaves only this key's event in the log, so that calls[0] is its own.
            desktop.ClearCalls();
            ASSERT_TRUE(injector.SendKey(key.vk, false, InputMode::Game));
            const auto calls = desktop.Calls();
            // Exactly one event: the prefix travels as a flag of the key's event, not as an event
            // before it. This also guards the calls[0] below.
            ASSERT_EQ(calls.size(), 1u);
            const auto where = name + " answer " + std::to_string(static_cast<int>(answer));
            EXPECT_EQ(calls[0].key.scan, key.scan) << where;
            EXPECT_EQ((calls[0].key.flags & kKeyEventExtendedKey) != 0, key.extended) << where;
            // Unsigned, so that the shifts below bring in no copies of a sign bit.
            const auto lParam = static_cast<std::uint32_t>(injector.KeyMessageLParam(key.vk, false));
            // Bits 16 to 23 hold the scan code and bit 24 the prefix. For RIGHT, 0x014D0001 gives
            // 0x4D here and 1 in the check after it.
            EXPECT_EQ((lParam >> 16) & 0xFF, key.scan) << where;
            EXPECT_EQ((lParam >> 24) & 1, key.extended ? 1u : 0u) << where;
        }
    }
}

// Another layout's code for a key wins over the table's.
TEST(KeyScanCodes, TheSystemsCodeForALayoutWinsOverTheTable) {
    // The table has 0x2C for this key; 0x15 is the place of Y on a US keyboard.
    EXPECT_EQ(ScanCodeOf(0x5A, 0x15), (KeyScanCode{0x15, false}));  // Z where a German keyboard has it
    // A different scan code is taken whole: the table's prefix for this key, true beside 0x37,
    // isn't carried over to 0x54. The test above shows the other case, where a bare 0x37 still
    // gets the prefix.
    EXPECT_EQ(ScanCodeOf(0x2C, 0x54), (KeyScanCode{0x54, false}));  // Print Screen as SysRq
    EXPECT_EQ(ScanCodeOf(0x2C, 0xE037), (KeyScanCode{0x37, true}));  // as Windows does
    // A key code that doesn't fit in a byte gives the empty result.
    EXPECT_EQ(StandardScanCode(0x1FF), KeyScanCode{});
    // An answer of 0 means the system has no code; with no standard one to fall back on, the
    // result is empty too.
    EXPECT_EQ(ScanCodeOf(0xFF, 0), KeyScanCode{});
}

}  // namespace
}  // namespace klikzo
