/*
 * Checks a whole click sequence before it runs, then builds the job from the checked result.
 * JudgeSequence tests the size of the list, the page's fields and the steps, and stops at the
 * first problem with one message to `warn`. Its result goes to MakeSequenceJob, which adds a
 * random seed where one is needed. SkippedStepsText stands apart and words what was left out when
 * stored steps were read.
 */
#include "session/rules/sequence_rules.h"

#include <algorithm>

#include "model/key_names.h"
#include "model/mouse_actions.h"
#include "session/rules/extras_rules.h"
#include "session/rules/run_rules.h"

namespace klikzo {

namespace {

// Each monitor is tested on its own, so a point in a gap between two monitors fails. With no
// monitors listed, no point passes.
bool OnAScreen(platform::Point point, const std::vector<platform::Rect>& screens) {
    return std::any_of(screens.begin(), screens.end(),
                       [&](const platform::Rect& s) { return s.Contains(point); });
}

// Why the step cannot run; empty when it can.
std::string WhatIsWrongWith(const SequenceStep& step, InputMode mode,
                            const std::vector<platform::Rect>& screens) {
    // What depends on the kind is tested first; a step that passes breaks out of the switch to the
    // limits on hold, wait and repeat shared by all three kinds.
    switch (step.kind) {
        case StepKind::Mouse: {
            const auto& names = MouseActionNames();
            if (std::find(names.begin(), names.end(), step.action) == names.end()) {
                return "鼠标动作无效：" + step.action;
            }
            if (step.point && !OnAScreen(*step.point, screens)) {
                return PointOffScreensText(std::to_string(step.point->x), std::to_string(step.point->y),
                                           screens);
            }
            break;
        }
        case StepKind::Key:
            if (KeyCodeOfName(step.action) == 0) return InvalidKeyText(step.action);
            break;
        case StepKind::Text: {
            // Tested before the text itself, so in game mode even an empty text gets the message
            // about the mode.
            if (mode == InputMode::Game) return "游戏模式不能输入文字，请改用办公模式或游戏模式2";
            // The limit applies to the size of what Utf16Characters returns, not to the size of
            // the stored string.
            const size_t characters = Utf16Characters(step.text).size();
            if (characters == 0) return "文字不能为空";
            if (characters > kMaxStepCharacters) {
                return "文字最多 " + std::to_string(kMaxStepCharacters) + " 个字符（现有 " +
                       std::to_string(characters) + " 个）";
            }
            break;
        }
    }
    if (step.holdMs > kMaxHoldMs) return OutOfRangeText("按住", 0, kMaxHoldMs);
    if (step.waitMs > kMaxStepWaitMs) return OutOfRangeText("之后等待", 0, kMaxStepWaitMs);
    if (step.repeat < 1 || step.repeat > kMaxStepRepeat) return OutOfRangeText("次数", 1, kMaxStepRepeat);
    return {};
}

}  // namespace

std::optional<JudgedSequence> JudgeSequence(const Sequence& sequence, InputMode mode,
                                            const std::vector<platform::Rect>& screens,
                                            const std::function<void(const std::string&)>& warn) {
    if (sequence.steps.empty()) {
        warn(kNoStepsText);
        return std::nullopt;
    }
    // Refused before the loop over the steps, so an oversized list costs no work per step.
    if (sequence.steps.size() > kMaxSequenceSteps) {
        warn("连点序列最多 " + std::to_string(kMaxSequenceSteps) + " 步（现有 " +
             std::to_string(sequence.steps.size()) + " 步）");
        return std::nullopt;
    }
    JudgedSequence judged;
    const auto passes = ParseWholeNumber(sequence.loop);
    const auto gap = ParseWholeNumber(sequence.gap);
    const auto jitter = ParseNumberIn(sequence.jitter, 0, kMaxJitterMs);
    std::string wrong = !passes   ? NotAWholeNumberText("执行遍数")
                        : !gap    ? NotAWholeNumberText("每遍间隔")
                        : !jitter ? OutOfRangeText("随机浮动", 0, kMaxJitterMs)
                                  : std::string();
    // The test of `wrong` does two jobs: a bad page field skips the steps altogether, and the
    // first bad step ends the loop. Users count from 1, so index 2 is reported as 第 3 步.
    for (size_t k = 0; wrong.empty() && k < sequence.steps.size(); ++k) {
        const std::string step = WhatIsWrongWith(sequence.steps[k], mode, screens);
        if (!step.empty()) wrong = "第 " + std::to_string(k + 1) + " 步：" + step;
    }
    if (!wrong.empty()) {
        warn(wrong);
        return std::nullopt;
    }
    // An empty `wrong` means all three numbers were parsed, so they can be dereferenced here.
    judged.steps = sequence.steps;
    judged.rhythm.passes = *passes;
    judged.rhythm.gapMs = *gap;
    judged.rhythm.jitterMs = *jitter;
    return judged;
}

std::unique_ptr<SequenceJob> MakeSequenceJob(InputInjector& injector, const JudgedSequence& judged,
                                             InputMode mode) {
    // A copy, so `judged` stays as it was and each run made from it with a jitter draws its own
    // seed.
    SequenceRhythm rhythm = judged.rhythm;
    // Only where something is drawn: a fresh seed costs a call into the system.
    if (rhythm.jitterMs > 0) rhythm.seed = FreshSeed();
    return std::make_unique<SequenceJob>(injector, mode, judged.steps, rhythm);
}

std::string SkippedStepsText(const StepsRead& read) {
    if (read.notAList) return "连点序列无法识别，已跳过";
    if (read.skipped.empty()) return {};
    std::string numbers;
    // The numbers are shown as `read` holds them, with nothing added: 2 and 5 become "2、5".
    for (size_t i = 0; i < read.skipped.size(); ++i)
        numbers += (i == 0 ? "" : "、") + std::to_string(read.skipped[i]);
    return "连点序列第 " + numbers + " 步无法识别，已跳过";
}

}  // namespace klikzo
