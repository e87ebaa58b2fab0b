/*
 * Builds the armed status line from a replay's end text, cutting off a closing pass count.
 */
#include "session/rules/macro_status.h"

namespace klikzo {

std::string ArmedAfterReplayText(const std::string& endText) {
    static const std::string kCountOpen = "（共 ", kCountClose = " 次）";
    std::string end = endText;
    const size_t open = end.rfind(kCountOpen);
    const bool endsWithCount =
        end.size() >= kCountClose.size() &&
        end.compare(end.size() - kCountClose.size(), kCountClose.size(), kCountClose) == 0;
    // Both marks are required: "已完成（共 1 次）" becomes "已完成", while a count followed by more text
    // stays.
    if (open != std::string::npos && endsWithCount) end.erase(open);
    return "宏已启动 · 上次：" + end;
}

}  // namespace klikzo
