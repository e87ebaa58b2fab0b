#include "session/rules/replay_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klikzo {
namespace {

ReplayOrder Fields(const char* loop, const char* gap, const char* gapMax, const char* speed,
                   const char* jitter) {
    ReplayOrder order;
    order.loop = loop;
    order.gap = gap;
    order.gapMax = gapMax;
    order.speed = speed;
    order.jitter = jitter;
    return order;
}

// The recording page's fields in order: the count, the gap and its upper end, the speed,
// the jitter. The first that cannot be used is named with what it may hold.
TEST(ReplayRules, TheFieldsAreJudgedInOrderAndTheFirstBadOneIsNamed) {
    const std::string maxRange = "每次间隔上限 必须是 0 到 2147483647 之间的整数";
    const std::string jitterRange = "随机浮动 必须是 0 到 3600000 之间的整数";
    struct Case {
        ReplayOrder order;
        std::string warning;  // empty: the fields can be used
        std::uint32_t gapMs = 0;
        std::optional<std::uint32_t> gapMaxMs = std::nullopt;
        double jitterMs = 0;
    };
    const Case cases[] = {
        // Usable: a blank upper end is a fixed gap.
        {Fields("1", "1000", "", "1", "0"), "", 1000},
        {Fields("1", "1000", "  ", "1", "0"), "", 1000},
        {Fields("0", "100", "300", "2", "10"), "", 100, 300u, 10},
        {Fields("1", "500", "500", "1", "3600000"), "", 500, 500u, 3600000},
        {Fields("1", "0", " 2147483647 ", "1", "0"), "", 0, 2147483647u},
        // The gap is cut to the most it holds, and the upper end may be that much too.
        {Fields("1", "99999999999", "2147483647", "1", "0"), "", 2147483647, 2147483647u},
        // Out of its range, or no number.
        {Fields("1", "1000", "2147483648", "1", "0"), maxRange},
        {Fields("1", "1000", "-1", "1", "0"), maxRange},
        {Fields("1", "1000", "3s", "1", "0"), maxRange},
        {Fields("1", "0", "0", "1", "3600001"), jitterRange},
        {Fields("1", "0", "", "1", ""), jitterRange},
        {Fields("1", "0", "", "1", "1.5"), jitterRange},
        // Below the gap.
        {Fields("1", "1000", "999", "1", "0"), "每次间隔上限 不能小于 每次间隔 1000 毫秒（留空则间隔固定）"},
        {Fields("1", "1", "0", "1", "0"), "每次间隔上限 不能小于 每次间隔 1 毫秒（留空则间隔固定）"},
        // The first bad one of several.
        {Fields("x", "x", "x", "0", "x"), "执行次数 必须是整数"},
        {Fields("1", "", "x", "0", "x"), "每次间隔 必须是整数"},
        {Fields("1", "10", "5", "0", "x"), "每次间隔上限 不能小于 每次间隔 10 毫秒（留空则间隔固定）"},
        {Fields("1", "10", "", "0", "x"), "回放速度 必须是 0.1 到 100 之间的数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.order.gap + "] [" + c.order.gapMax + "] [" + c.order.jitter + "]");
        std::vector<std::string> warnings;
        const auto judged =
            JudgeReplayFields(c.order, [&](const std::string& text) { warnings.push_back(text); });
        if (!c.warning.empty()) {
            EXPECT_FALSE(judged);
            EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
            continue;
        }
        ASSERT_TRUE(judged);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(judged->gapMs, c.gapMs);
        EXPECT_EQ(judged->variation.gapMaxMs, c.gapMaxMs);
        EXPECT_EQ(judged->variation.jitterMs, c.jitterMs);
    }
}

TEST(ReplayRules, TheCountAndTheSpeedComeThroughAsNumbers) {
    const auto judged = JudgeReplayFields(Fields(" 7 ", "20", "", "0.5", "0"), [](const std::string&) {});
    ASSERT_TRUE(judged);
    EXPECT_EQ(judged->passes, 7u);
    EXPECT_DOUBLE_EQ(judged->speed, 0.5);
    EXPECT_EQ(judged->variation.seed, 0u);  // drawn where the job is made, only when something varies
}

}  // namespace
}  // namespace klikzo
