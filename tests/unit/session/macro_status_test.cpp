/*
 * Checks the status shown when a replay ends while macros stay armed: a fixed prefix followed by
 * the engine's ending.
 */
#include "session/rules/macro_status.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

TEST(ArmedAfterReplayText, KeepsTheEnginesEndingWithoutItsPassCount) {
    // The pass count is cut only at the very end of the text; with another note after it, it
    // stays.
    const struct {
        const char* end;
        const char* shown;
    } cases[] = {
        {"已完成（共 1 次）", "宏已启动 · 上次：已完成"},
        {"已停止（共 0 次）", "宏已启动 · 上次：已停止"},
        {"目标窗口已关闭", "宏已启动 · 上次：目标窗口已关闭"},
        {"出错，详见日志", "宏已启动 · 上次：出错，详见日志"},
        {"已完成（共 1 次）（设置未保存）", "宏已启动 · 上次：已完成（共 1 次）（设置未保存）"},
    };
    for (const auto& c : cases) EXPECT_EQ(ArmedAfterReplayText(c.end), c.shown) << c.end;
}

}  // namespace
}  // namespace klikzo
