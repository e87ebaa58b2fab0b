#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace klikzo::ui {

// The tabs in order: caption, page name for the run control, hint line.
struct TabInfo {
    const char* caption;
    const char* pageName;
    const char* hint;
};
const std::array<TabInfo, 4>& Tabs();

// The description shown under the mode radios for "office", "game" or "post".
std::string ModeDescription(const std::string& mode);

// Status line colour (0xBBGGRR) for an engine status code: running green,
// completed blue, anything else red.
std::uint32_t StatusColour(int code);

// Status texts the main window sets itself.
inline constexpr char kStatusIdle[] = "未执行";
inline constexpr char kStatusHooksFailed[] = "全局钩子安装失败，热键与录制不可用";
inline constexpr char kStatusEngineDidNotStart[] = "无法启动执行线程，详见日志";

}  // namespace klikzo::ui
