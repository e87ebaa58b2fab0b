/*
 * Checks how a click sequence, given as field texts and steps, is judged before it runs and how a
 * judged one becomes a job. Small builders put the cases together. JudgeSequence either returns
 * the steps with their parsed rhythm, or hands one warning to the callback and returns nothing;
 * MakeSequenceJob takes what it returned. The wording for steps dropped while reading is checked
 * apart, from a hand-filled StepsRead.
 */
#include "session/rules/sequence_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_input_system.h"
#include "session/rules/extras_rules.h"

namespace klikzo {
namespace {

using platform::Point;

// Right and bottom edges lie outside the screen: the second one, left of the first, covers x from
// -1280 to -1 and y from 0 to 1023.
const std::vector<platform::Rect> kScreens = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};

SequenceStep Mouse(const char* action, std::optional<Point> point = std::nullopt) {
    SequenceStep step;
    step.action = action;
    step.point = point;
    return step;
}

SequenceStep Key(const char* name) {
    SequenceStep step;
    step.kind = StepKind::Key;
    step.action = name;
    return step;
}

SequenceStep Text(std::string text) {
    SequenceStep step;
    step.kind = StepKind::Text;
    step.text = std::move(text);
    return step;
}

// The step is taken by value, so a change made for one case leaves the shared `good` step as it
// was for the others.
template <typename Change>
SequenceStep With(SequenceStep step, Change change) {
    change(step);
    return step;
}

// The three fields are text, as the judging parses them; the defaults pass, so a case need give
// only what it is about.
Sequence Of(std::vector<SequenceStep> steps, const char* loop = "1", const char* gap = "1000",
            const char* jitter = "0") {
    Sequence sequence;
    sequence.steps = std::move(steps);
    sequence.loop = loop;
    sequence.gap = gap;
    sequence.jitter = jitter;
    return sequence;
}

// The first field or step that cannot be used is named, with the step's number; nothing else.
TEST(SequenceRules, TheFirstBadFieldOrStepIsNamed) {
    // The bottom left pixel of the second screen, still on it; y = 1024 would be off.
    const SequenceStep good = Mouse("鼠标左键单击", Point{-1280, 1023});
    // The limit counts characters, not bytes: with 中 added, three bytes in UTF-8, the warning says
    // 10001.
    const std::string longest(kMaxStepCharacters, 'a');
    struct Case {
        const char* name;
        Sequence sequence;
        InputMode mode;
        std::string warning;  // empty: it runs
    };
    // The fields are judged before the steps, and the steps in order, so a case with several
    // faults expects just the first. Text that is no whole number and a number out of range get
    // different warnings: "-5" the former, "3600001" the latter.
    const Case cases[] = {
        {"every kind that can run", Of({good, Mouse("滚轮上滚"), Key("enter"), Text("你好😀"), Text(longest)}),
         InputMode::Office, ""},
        {"text in post mode", Of({Text("a")}), InputMode::Post, ""},
        {"the edges of the ranges",
         Of({With(good,
                  [](SequenceStep& s) {
                      // The highest values that pass; later cases go one past each.
                      s.holdMs = kMaxHoldMs, s.waitMs = kMaxStepWaitMs, s.repeat = kMaxStepRepeat;
                  })},
            " 0 ", "0", "3600000"),
         InputMode::Game, ""},
        {"no steps", Of({}), InputMode::Office, kNoStepsText},
        {"too many steps", Of(std::vector<SequenceStep>(kMaxSequenceSteps + 1, good)), InputMode::Office,
         "连点序列最多 1000 步（现有 1001 步）"},
        {"passes", Of({good}, "x"), InputMode::Office, "执行遍数 必须是整数"},
        {"gap", Of({good}, "1", "-5"), InputMode::Office, "每遍间隔 必须是整数"},
        {"jitter", Of({good}, "1", "10", "3600001"), InputMode::Office,
         "随机浮动 必须是 0 到 3600000 之间的整数"},
        {"fields before steps", Of({Key("nokey")}, "", "", ""), InputMode::Office, "执行遍数 必须是整数"},
        {"a point off every screen", Of({good, good, Mouse("鼠标左键单击", Point{5000, 10})}),
         InputMode::Office,
         "第 3 步：固定位置 (5000, 10) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)；(-1280, 0) 到 (-1, "
         "1023)）"},
        {"text in game mode", Of({good, Text("a")}), InputMode::Game,
         "第 2 步：游戏模式不能输入文字，请改用办公模式或游戏模式2"},
        {"no key", Of({Key("F13x")}), InputMode::Office,
         "第 1 步：按键无效：F13x\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
        {"no action", Of({Mouse("左键")}), InputMode::Office, "第 1 步：鼠标动作无效：左键"},
        {"empty text", Of({good, Text("")}), InputMode::Office, "第 2 步：文字不能为空"},
        {"too long a text", Of({Text(longest + "中")}), InputMode::Post,
         "第 1 步：文字最多 10000 个字符（现有 10001 个）"},
        {"hold", Of({With(good, [](SequenceStep& s) { s.holdMs = kMaxHoldMs + 1; })}), InputMode::Office,
         "第 1 步：按住 必须是 0 到 10000 之间的整数"},
        {"wait", Of({good, With(Key("A"), [](SequenceStep& s) { s.waitMs = kMaxStepWaitMs + 1; })}),
         InputMode::Office, "第 2 步：之后等待 必须是 0 到 86400000 之间的整数"},
        {"no doing", Of({With(Text("a"), [](SequenceStep& s) { s.repeat = 0; })}), InputMode::Office,
         "第 1 步：次数 必须是 1 到 10000 之间的整数"},
        {"too many doings", Of({With(good, [](SequenceStep& s) { s.repeat = kMaxStepRepeat + 1; })}),
         InputMode::Office, "第 1 步：次数 必须是 1 到 10000 之间的整数"},
        {"the first of two", Of({Key("?"), Text("")}), InputMode::Office,
         "第 1 步：按键无效：?\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const auto judged = JudgeSequence(c.sequence, c.mode, kScreens,
                                          [&](const std::string& text) { warnings.push_back(text); });
        if (c.warning.empty()) {
            // The text after << is evaluated when the check fails, so front() is not reached on an
            // empty list.
            EXPECT_TRUE(warnings.empty()) << c.name << ": " << warnings.front();
            // ASSERT leaves the whole test here, because the next line dereferences the result.
            ASSERT_TRUE(judged) << c.name;
            EXPECT_EQ(judged->steps, c.sequence.steps) << c.name;
        } else {
            // Comparing the whole list also catches a second warning.
            EXPECT_EQ(warnings, std::vector<std::string>{c.warning}) << c.name;
            EXPECT_FALSE(judged) << c.name;
        }
    }
}

TEST(SequenceRules, TheFieldsBecomeTheRunsRhythm) {
    // The blanks around 250 are dropped, and 0 passes is accepted.
    const auto judged = JudgeSequence(Of({Key("A")}, "0", " 250 ", "40"), InputMode::Office, kScreens,
                                      [](const std::string& text) { ADD_FAILURE() << text; });
    ASSERT_TRUE(judged);
    EXPECT_EQ(judged->rhythm.passes, 0u);
    EXPECT_EQ(judged->rhythm.gapMs, 250u);
    EXPECT_EQ(judged->rhythm.jitterMs, 40);

    // Declared before the injector, which refers to it, so that it is destroyed after it.
    platform::FakeInputSystem desktop;
    InputInjector injector(desktop);
    // The job's mode comes from this argument, not from the judging, which was done for Office.
    const auto job = MakeSequenceJob(injector, *judged, InputMode::Game);
    EXPECT_EQ(job->repeatCount, 0u);
    EXPECT_EQ(job->delayMs, 250u);
    EXPECT_EQ(job->mode, InputMode::Game);
}

TEST(SequenceRules, SkippedStepsAreNamedByTheirNumbers) {
    StepsRead read;
    EXPECT_EQ(SkippedStepsText(read), "");
    read.skipped = {4};
    EXPECT_EQ(SkippedStepsText(read), "连点序列第 4 步无法识别，已跳过");
    // Several numbers share one 第…步, joined by 、.
    read.skipped = {2, 4, 7};
    EXPECT_EQ(SkippedStepsText(read), "连点序列第 2、4、7 步无法识别，已跳过");
    // When the whole value is no list, the text names no step number.
    StepsRead notAList;
    notAList.notAList = true;
    EXPECT_EQ(SkippedStepsText(notAList), "连点序列无法识别，已跳过");
}

}  // namespace
}  // namespace klikzo
