#include "ui/forms/sequence_rows.h"

#include <gtest/gtest.h>

namespace klikzo::ui {
namespace {

SequenceStep Step(StepKind kind, std::string action, std::string text = {}) {
    SequenceStep step;
    step.kind = kind;
    step.action = std::move(action);
    step.text = std::move(text);
    return step;
}

// Each kind of step as its row reads; a long text is cut at a character, never inside one.
TEST(SequenceRows, EachKindReadsAsItsRow) {
    SequenceStep atPoint = Step(StepKind::Mouse, "鼠标右键双击");
    atPoint.point = platform::Point{-500, 300};
    atPoint.holdMs = 5;
    atPoint.waitMs = 250;
    atPoint.repeat = 3;
    struct Case {
        size_t index;
        SequenceStep step;
        std::array<std::string, 6> row;
    };
    const Case cases[] = {
        {0, atPoint, {"1", "鼠标右键双击", "(-500, 300)", "5", "250", "3"}},
        {9, Step(StepKind::Mouse, "鼠标左键单击"), {"10", "鼠标左键单击", "鼠标当前位置", "30", "100", "1"}},
        {1, Step(StepKind::Key, "F5"), {"2", "按键 F5", "", "30", "100", "1"}},
        {2, Step(StepKind::Text, "", "你好"), {"3", "文字 你好", "", "30", "100", "1"}},
        {2, Step(StepKind::Text, "", "12345678"), {"3", "文字 12345678", "", "30", "100", "1"}},
        {2, Step(StepKind::Text, "", "你好，Klikzo 123"), {"3", "文字 你好，Klikz…", "", "30", "100", "1"}},
        {2, Step(StepKind::Text, "", "😀😀😀😀😀😀😀😀😀"), {"3", "文字 😀😀😀😀😀😀😀😀…", "", "30", "100", "1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SequenceRow(c.index, c.step), c.row) << c.row[1];
}

}  // namespace
}  // namespace klikzo::ui
