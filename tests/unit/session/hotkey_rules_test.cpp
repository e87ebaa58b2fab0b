/*
 * Covers the start and stop hotkeys from the typed text to the wording on screen. CheckHotkeys
 * judges a pair and gives the names to save, and NameHotkeys rewrites a text to name the keys in
 * force. Two further rules tell which keys type a character and which show their name when pressed
 * in a hotkey field. Each test runs a table of cases through these functions.
 */
#include "session/rules/hotkey_rules.h"

#include <gtest/gtest.h>

#include "model/key_names.h"

namespace klikzo {
namespace {

TEST(HotkeyRules, VerdictsAndNormalisedNames) {
    using V = HotkeyChoice::Verdict;
    struct Case {
        const char* start;
        const char* stop;
        V verdict;
        const char* savedStart;
        const char* savedStop;
    };
    // Spaces and tabs around a name are dropped and its letters upper-cased, so "f9 " is saved as
    // "F9". The saved names stay blank unless the verdict is Valid, even when one of the two is a
    // proper key.
    const Case cases[] = {
        {"f9 ", "F10", V::Valid, "F9", "F10"},
        {"\tnum0", "ctrl", V::Valid, "NUM0", "CTRL"},
        {"F8", "f8", V::Same, "", ""},
        {" F8", "F8\t", V::Same, "", ""},
        // SHIFT stands for either side, so one press would be both keys; the two sides differ.
        {"SHIFT", "LSHIFT", V::Same, "", ""},
        {"rctrl", "ctrl", V::Same, "", ""},
        {"LALT", "RALT", V::Valid, "LALT", "RALT"},
        {"SHIFT", "CTRL", V::Valid, "SHIFT", "CTRL"},
        {"F8", "", V::NotAKey, "", ""},
        {"F8", "F25", V::NotAKey, "", ""},
        {"不执行", "F9", V::NotAKey, "", ""},
        {"", "", V::NotAKey, "", ""},  // not "same": invalid comes first
    };
    for (const auto& c : cases) {
        const HotkeyChoice choice = CheckHotkeys(c.start, c.stop);
        EXPECT_EQ(choice.verdict, c.verdict) << c.start << "|" << c.stop;
        EXPECT_EQ(choice.start, c.savedStart) << c.start;
        EXPECT_EQ(choice.stop, c.savedStop) << c.stop;
    }
    // 0x78 is the Windows virtual-key code of F9, so the code belongs to the tidied name, not to
    // the raw text "f9 ".
    EXPECT_EQ(CheckHotkeys("f9 ", "F10").startVk, 0x78u);
}

TEST(HotkeyRules, ConfirmationText) {
    EXPECT_EQ(HotkeysSavedText("F9", "F10"), "热键已生效：F9 启动 / F10 停止");
}

TEST(HotkeyRules, TextsNameTheHotkeysInForce) {
    struct Case {
        const char* text;
        const char* start;
        const char* stop;
        const char* named;
    };
    // In the source texts F8 marks the place of the start key and F9 that of the stop key. A text
    // with neither comes back unchanged, even a lone "F", which only begins like a key name.
    const Case cases[] = {
        {"启动 (F8)", "F8", "F9", "启动 (F8)"},
        {"按F8启动鼠标连点，按F9停止", "F7", "F10", "按F7启动鼠标连点，按F10停止"},
        // Swapped keys stay swapped: no second pass renames what the first one wrote.
        {"按F8启动所有宏，按F9停止所有宏", "F9", "F8", "按F9启动所有宏，按F8停止所有宏"},
        {"停止 (F9)", "F8", "NUM9", "停止 (NUM9)"},
        {"保存热键", "F7", "F10", "保存热键"},
        {"F", "F7", "F10", "F"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameHotkeys(c.text, c.start, c.stop), c.named) << c.text;
}

TEST(HotkeyRules, WhichKeysTypeAndWhichPressesNameThemselves) {
    struct Case {
        const char* name;
        bool types;  // asks before it becomes a hotkey
        bool named;  // a press in a hotkey field shows its name
    };
    // The two answers are independent: NUM5 types and also names itself, A only types, F7 only
    // names itself, and BACKSPACE does neither. Keys of one group can differ as well: UP names
    // itself but LEFT does not.
    const Case cases[] = {
        {"A", true, false},         {"7", true, false},          {"SPACE", true, false},
        {"ENTER", true, false},     {",", true, false},          {"`", true, false},
        {"NUM5", true, true},       {"ADD", true, true},         {"F7", false, true},
        {"F24", false, true},       {"ESC", false, true},        {"PAGEUP", false, true},
        {"UP", false, true},        {"INSERT", false, true},     {"SCROLLLOCK", false, true},
        {"NUMLOCK", false, true},   {"CAPSLOCK", false, true},   {"BACKSPACE", false, false},
        {"DELETE", false, false},   {"LEFT", false, false},      {"HOME", false, false},
        {"SHIFT", false, false},    {"RCTRL", false, false},     {"TAB", false, false},
    };
    for (const auto& c : cases) {
        const auto vk = static_cast<std::uint32_t>(KeyCodeOfName(c.name));
        // Zero means that the name has no key. Stopping here keeps a misspelt row from passing by
        // chance, since many rows expect false.
        ASSERT_NE(vk, 0u) << c.name;
        EXPECT_EQ(KeyTypesCharacter(vk), c.types) << c.name;
        EXPECT_EQ(PressNamesHotkey(vk), c.named) << c.name;
    }
    EXPECT_EQ(CharacterHotkeyQuestion("A"), "A 键设为热键后，在所有程序里按 A 都会被 Klikzo 拦截，确定吗？");
}

}  // namespace
}  // namespace klikzo
