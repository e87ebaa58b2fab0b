#pragma once

#include <string>

namespace klikzo {

// Status texts the program sets itself (the engine's own come with UM_STATUS).
inline constexpr char kStatusIdle[] = "未执行";
inline constexpr char kStatusHooksFailed[] = "全局钩子安装失败，热键与录制不可用";
inline constexpr char kStatusEngineDidNotStart[] = "无法启动执行线程，详见日志";
// While recording: the stop hotkey in force, and the recording it replaces, if it has content.
inline std::string RecordingStatusText(const std::string& stopKey, const std::string& replaced) {
    return "录制中… " + (replaced.empty() ? std::string() : "将替换 " + replaced + "，") + "按 " + stopKey +
           " 停止并保存";
}
inline constexpr char kTryOutWhileBusy[] = "正在执行或录制，请先停止再试放。";
inline constexpr char kStatusMacrosStopped[] = "宏已停止";
inline constexpr char kStatusStoppedForSleep[] = "电脑进入睡眠，已停止";
inline constexpr char kStatusMouseMoved[] = "检测到鼠标移动，已停止";

}  // namespace klikzo
