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

}  // namespace klikzo
