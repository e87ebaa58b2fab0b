#include "app/core/start_failure.h"

#include <gtest/gtest.h>

#include <set>

namespace klikzo {
namespace {

// A start that failed must be told apart from a normal close (0) and a failed self-test (1),
// a program that called abort() (3), and each failure from the other, by its exit code alone.
TEST(StartFailure, EachHasAnExitCodeOfItsOwnAndATextThatNamesIt) {
    std::set<int> codes{0, 1, 3};
    for (const StartFailure failure : {StartFailure::WindowNotCreated, StartFailure::Exception}) {
        EXPECT_TRUE(codes.insert(ExitCodeOf(failure)).second) << ExitCodeOf(failure);
    }
    EXPECT_EQ(StartFailureText(StartFailure::WindowNotCreated, "错误 1400"),
              "Klikzo 未能启动：无法创建主窗口（错误 1400），退出代码 10");
    EXPECT_EQ(StartFailureText(StartFailure::Exception, "bad_alloc"), "Klikzo 未能启动：启动时出错（bad_alloc），退出代码 11");
}

}  // namespace
}  // namespace klikzo
