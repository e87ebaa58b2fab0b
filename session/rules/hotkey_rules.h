#pragma once

#include <cstdint>
#include <string>

namespace klikzo {

// The verdict on the two hotkey fields when the user saves them.
struct HotkeyChoice {
    enum class Verdict { Valid, NotAKey, Same } verdict;
    std::string start;  // trimmed and in upper case, when valid
    std::string stop;
    std::uint32_t startVk = 0;
    std::uint32_t stopVk = 0;
};

// Keys are compared by code: "f8" and " F8" are the same key. SHIFT, CTRL and ALT
// stand for either side, so SHIFT and LSHIFT count as the same, LSHIFT and RSHIFT not.
HotkeyChoice CheckHotkeys(const std::string& startText, const std::string& stopText);

inline constexpr char kHotkeyNotAKey[] = "请输入有效的按键名，例如 F8 / F9 / F10。";
inline constexpr char kHotkeySame[] = "启动热键与停止热键不能相同。";

// Said on the status line when the stored hotkeys would not pass the save button's checks.
inline constexpr char kHotkeysFellBack[] = "热键设置无效，已改用 F8 / F9";

// "热键已生效：F9 启动 / F10 停止"
std::string HotkeysSavedText(const std::string& start, const std::string& stop);

// A text written for the default hotkeys, naming the ones in force instead: each "F8"
// becomes `start` and each "F9" `stop`, in one pass, so swapped keys come out swapped.
std::string NameHotkeys(const std::string& text, const std::string& start, const std::string& stop);

// Whether a press of the key types a character in a text field: a hotkey on such a key
// takes that character from every program. Letters, digits, punctuation, Space and Enter,
// the keypad's digits and signs too.
bool KeyTypesCharacter(std::uint32_t vk);

// "A 键设为热键后，在所有程序里按 A 都会被 Klikzo 拦截，确定吗？"
std::string CharacterHotkeyQuestion(const std::string& name);

// Whether a press in a hotkey field puts that key's name there. The keys that type or edit
// a name (characters, Backspace, Delete, the caret's keys, the modifiers) keep doing that,
// so typing a name still works; Tab and Enter keep their meaning in the window.
bool PressNamesHotkey(std::uint32_t vk);

}  // namespace klikzo
