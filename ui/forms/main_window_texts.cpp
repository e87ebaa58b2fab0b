/*
 * Holds the fixed texts and colours of the main window, chosen by tab position, input mode or
 * engine status.
 */
#include "ui/forms/main_window_texts.h"

namespace klikzo::ui {

const std::array<TabInfo, 5>& Tabs() {
    static const std::array<TabInfo, 5> tabs = {{
        {"鼠标连点", PageId::Mouse, "按F8启动鼠标连点，按F9停止"},
        {"键盘连点", PageId::Key, "按F8启动键盘连点，按F9停止"},
        {"录制混合", PageId::Recording, "按F8启动选中动作，按F9停止动作"},
        {"键鼠宏", PageId::Macro, "按F8启动所有宏，按F9停止所有宏"},
        {"连点序列", PageId::Sequence, "按F8启动连点序列，按F9停止"},
    }};
    return tabs;
}

std::string ModeDescription(InputMode mode) {
    if (mode == InputMode::Game) return "游戏模式：SendInput + 硬件扫描码，多数游戏只认扫描码";
    if (mode == InputMode::Post) return "游戏模式2：后台消息投递，不抢焦点；若前两种模式点了没反应就用这个";
    // Any mode not matched above gets this text.
    return "办公模式：SendInput + 虚拟键码，适合记事本 / 浏览器 / 办公软件";
}

std::uint32_t StatusColour(EngineStatus status) {
    // Blue is the high byte and red the low one: 0xA45500 is blue A4, green 55, red 00.
    if (status == EngineStatus::Running) return 0x006400;
    if (status == EngineStatus::Completed) return 0xA45500;
    return 0x0000C0;
}

}  // namespace klikzo::ui
