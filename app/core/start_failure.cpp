/*
 * Words a failed start as one line that ends in its exit code, 10 for a window not created.
 */
#include "app/core/start_failure.h"

namespace klikzo {

std::string StartFailureText(StartFailure failure, const std::string& detail) {
    const char* what = failure == StartFailure::WindowNotCreated ? "无法创建主窗口" : "启动时出错";
    return std::string("Klikzo 未能启动：") + what + "（" + detail + "），退出代码 " +
           std::to_string(ExitCodeOf(failure));
}

}  // namespace klikzo
