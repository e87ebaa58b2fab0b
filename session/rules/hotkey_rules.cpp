/*
 * Judges the start and stop hotkeys, puts their names into texts, and sorts keys by what pressing
 * them does. CheckHotkeys compares key codes, and the names in its result are filled only when the
 * verdict is Valid. PressNamesHotkey builds on KeyTypesCharacter, with the keypad as the
 * exception.
 */
#include "session/rules/hotkey_rules.h"

#include "platform/ascii.h"
#include "model/key_match.h"
#include "model/key_names.h"

namespace klikzo {

namespace {

std::string TrimmedUpper(const std::string& text) { return platform::UpperAsciiCopy(platform::TrimAsciiBlanks(text)); }

}  // namespace

HotkeyChoice CheckHotkeys(const std::string& startText, const std::string& stopText) {
    HotkeyChoice choice{HotkeyChoice::Verdict::Valid, {}, {}, 0, 0};
    choice.startVk = static_cast<std::uint32_t>(KeyCodeOfName(startText));
    choice.stopVk = static_cast<std::uint32_t>(KeyCodeOfName(stopText));
    // Unknown names are settled first, so KeysOverlap compares only codes of real keys.
    if (choice.startVk == 0 || choice.stopVk == 0) {
        choice.verdict = HotkeyChoice::Verdict::NotAKey;
    } else if (KeysOverlap(choice.startVk, choice.stopVk)) {
        choice.verdict = HotkeyChoice::Verdict::Same;
    } else {
        choice.start = TrimmedUpper(startText);
        choice.stop = TrimmedUpper(stopText);
    }
    return choice;
}

std::string NameHotkeys(const std::string& text, const std::string& start, const std::string& stop) {
    std::string named;
    named.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character compare sees just one character and cannot match, so text[i + 1]
        // exists whenever this branch runs. Replacements go to `named` and are not scanned again:
        // with F9 and F8 swapped, "F8 / F9" becomes "F9 / F8".
        if (text.compare(i, 2, "F8") == 0 || text.compare(i, 2, "F9") == 0) {
            named += text[i + 1] == '8' ? start : stop;
            ++i;
        } else {
            named += text[i];
        }
    }
    return named;
}

bool KeyTypesCharacter(std::uint32_t vk) {
    // Letter keys carry the codes of their capitals. Lower-case codes mean other keys: 'a' is
    // 0x61, the keypad's 1.
    const bool letterOrDigit = (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
    const bool keypad = vk >= 0x60 && vk <= 0x6F && vk != 0x6C;  // 0x6C: the separator key
    const bool punctuation = (vk >= 0xBA && vk <= 0xC0) || (vk >= 0xDB && vk <= 0xDF) || vk == 0xE2;
    return letterOrDigit || keypad || punctuation || vk == 0x20 || vk == 0x0D;
}

std::string CharacterHotkeyQuestion(const std::string& name) {
    return name + " 键设为热键后，在所有程序里按 " + name + " 都会被 Klikzo 拦截，确定吗？";
}

bool PressNamesHotkey(std::uint32_t vk) {
    // Up (0x26) and Down (0x28) are not listed, so pressing them does put their names in the
    // field.
    switch (vk) {
        case 0x08:  // Backspace
        case 0x09:  // Tab
        case 0x0D:  // Enter
        case 0x10: case 0x11: case 0x12:  // Shift, Ctrl, Alt
        case 0xA0: case 0xA1: case 0xA2: case 0xA3: case 0xA4: case 0xA5:
        case 0x23: case 0x24: case 0x25: case 0x27:  // End, Home, Left, Right
        case 0x2E:  // Delete
            return false;
        default:
            break;
    }
    const bool keypad = vk >= 0x60 && vk <= 0x6F;  // named: NUM1 is not the 1 above the letters
    // The keypad must be tested first, since its keys type characters too: 0x61 gives true, while
    // 0x31, the 1 above the letters, gives false.
    return keypad || !KeyTypesCharacter(vk);
}

std::string HotkeysSavedText(const std::string& start, const std::string& stop) {
    return "热键已生效：" + start + " 启动 / " + stop + " 停止";
}

}  // namespace klikzo
