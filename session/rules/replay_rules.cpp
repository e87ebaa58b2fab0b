/*
 * Turns the raw texts of a replay order into numbers, or reports one problem and gives back
 * nothing. The fields are parsed up front, then one chain of conditions picks the first that
 * failed, so `warn` is called at most once.
 */
#include "session/rules/replay_rules.h"

#include "platform/ascii.h"
#include "session/rules/extras_rules.h"
#include "session/rules/run_rules.h"

namespace klikzo {

std::string GapMaxBelowGapText(std::uint32_t gapMs) {
    return "每次间隔上限 不能小于 每次间隔 " + std::to_string(gapMs) + " 毫秒（留空则间隔固定）";
}

std::optional<JudgedReplay> JudgeReplayFields(const ReplayOrder& order,
                                              const std::function<void(const std::string&)>& warn) {
    const auto passes = ParseWholeNumber(order.loop);
    const auto gap = ParseWholeNumber(order.gap);
    // A blank upper end and an unusable one both leave gapMax empty; this flag tells them apart.
    const bool ranged = !platform::TrimAsciiBlanks(order.gapMax).empty();
    // As far up as the gap itself goes.
    const auto gapMax = ranged ? ParseNumberIn(order.gapMax, 0, kMaxWholeNumber) : std::nullopt;
    const auto speed = ParseSpeed(order.speed);
    const auto jitter = ParseNumberIn(order.jitter, 0, kMaxJitterMs);
    // Order matters: the two gaps are compared only once both are known to hold values. 500 after
    // a gap of 1000 is refused, 1000 passes.
    const std::string wrong = !passes                    ? NotAWholeNumberText("执行次数")
                              : !gap                     ? NotAWholeNumberText("每次间隔")
                              : ranged && !gapMax        ? OutOfRangeText("每次间隔上限", 0, kMaxWholeNumber)
                              : ranged && *gapMax < *gap ? GapMaxBelowGapText(*gap)
                              : !speed                   ? std::string(kSpeedWarning)
                              : !jitter                  ? OutOfRangeText("随机浮动", 0, kMaxJitterMs)
                                                         : std::string();
    if (!wrong.empty()) {
        warn(wrong);
        return std::nullopt;
    }
    JudgedReplay judged;
    judged.passes = *passes;
    judged.gapMs = *gap;
    judged.speed = *speed;
    judged.variation.jitterMs = *jitter;
    judged.variation.gapMaxMs = gapMax;
    return judged;
}

}  // namespace klikzo
