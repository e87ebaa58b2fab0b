/*
 * Checks the translation between a list of sequence steps and its JSON form in both directions.
 * Steps are written with StepsToJson and read with StepsFromJson, directly or through text, and
 * compared with the originals. Reading is lenient by entry: a bad entry is skipped and its number
 * noted, while the good ones around it are kept. A value that is no list at all is flagged
 * separately.
 */
#include "storage/sequence_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/json_reader.h"

namespace klikzo {
namespace {

JsonValue Parsed(const std::string& text) {
    JsonValue value;
    JsonReader reader(text);
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT, which
    // returns without one.
    EXPECT_TRUE(reader.ParseValue(value)) << text;
    return value;
}

// Leaves the kind alone and so relies on a new SequenceStep being a mouse step. Without a point,
// no x and y are written.
SequenceStep Mouse(std::string action, std::optional<platform::Point> point) {
    SequenceStep step;
    step.action = std::move(action);
    step.point = point;
    return step;
}

// Picks values at the edges: a negative coordinate, a hold of 0, the largest 32-bit wait, a step
// without a point, and text with quotes, a line break and a character beyond 16 bits.
std::vector<SequenceStep> EveryKind() {
    SequenceStep click = Mouse("鼠标左键双击", platform::Point{-1920, 1079});
    click.holdMs = 0;
    click.waitMs = 4294967295u;
    SequenceStep wheel = Mouse("滚轮下滚", std::nullopt);
    wheel.repeat = 10;
    SequenceStep key;
    key.kind = StepKind::Key;
    key.action = "ENTER";
    SequenceStep text;
    text.kind = StepKind::Text;
    text.text = "你好, \"world\"\n😀";
    text.holdMs = 5;
    return {click, wheel, key, text};
}

TEST(SequenceJson, EveryKindOfStepReadsBackAsItWasWritten) {
    const std::vector<SequenceStep> steps = EveryKind();
    const JsonValue json = StepsToJson(steps);
    const StepsRead direct = StepsFromJson(json);
    EXPECT_EQ(direct.steps, steps);
    EXPECT_TRUE(direct.skipped.empty());
    // Through the text too, as the settings file keeps it.
    const StepsRead throughText = StepsFromJson(Parsed(json.ToIndentedText()));
    EXPECT_EQ(throughText.steps, steps);
}

TEST(SequenceJson, ItsFormIsOneReadableObjectAStep) {
    SequenceStep key;
    key.kind = StepKind::Key;
    key.action = "F5";
    key.waitMs = 500;
    // Hold, wait and repeat are written even at their defaults, and a key step names its key under
    // "key", not "action".
    EXPECT_EQ(
        StepsToJson({Mouse("鼠标右键单击", platform::Point{10, 20}), key}).ToCompactText(),
        R"([{"type": "mouse", "action": "鼠标右键单击", "x": 10, "y": 20, "hold": 30, "wait": 100, "repeat": 1}, )"
        R"({"type": "key", "key": "F5", "hold": 30, "wait": 500, "repeat": 1}])");
    // A picked window is not kept: it means nothing once the program has ended.
    SequenceStep picked = Mouse("鼠标左键单击", platform::Point{1, 2});
    picked.pickedWindow = 0x1234;
    const StepsRead read = StepsFromJson(StepsToJson({picked}));
    ASSERT_EQ(read.steps.size(), 1u);
    EXPECT_EQ(read.steps[0].pickedWindow, 0u);
}

TEST(SequenceJson, AStepTypedByHandTakesTheDefaultsItLeavesOut) {
    const StepsRead read =
        StepsFromJson(Parsed(R"([{"type": "text", "text": "ok"}, {"type": "mouse", "action": "x"}])"));
    ASSERT_EQ(read.steps.size(), 2u);
    // Compared with a fresh step and not with fixed numbers, so the test follows when a default
    // changes.
    const SequenceStep defaults;
    EXPECT_EQ(read.steps[0].text, "ok");
    EXPECT_EQ(read.steps[0].holdMs, defaults.holdMs);
    EXPECT_EQ(read.steps[0].waitMs, defaults.waitMs);
    EXPECT_EQ(read.steps[0].repeat, defaults.repeat);
    // Names are judged at the start, where the step's number is shown, not here.
    EXPECT_EQ(read.steps[1].action, "x");
    EXPECT_FALSE(read.steps[1].point);
}

TEST(SequenceJson, AnEntryThatIsNoStepIsSkippedAndNamedByItsNumber) {
    // Each row breaks the form in one way. x without y is no point; 1.5 and 1e12 are no
    // coordinates; 4294967296 is one more than the largest wait; and a repeat of null is not the
    // same as one left out.
    const struct {
        const char* entry;
    } broken[] = {
        {R"(3)"},
        {R"({})"},
        {R"({"type": "drag", "action": "鼠标左键单击"})"},
        {R"({"type": 1, "action": "鼠标左键单击"})"},
        {R"({"type": "mouse"})"},
        {R"({"type": "mouse", "action": 5})"},
        {R"({"type": "mouse", "action": "鼠标左键单击", "x": 5})"},
        {R"({"type": "mouse", "action": "鼠标左键单击", "x": 5, "y": 1.5})"},
        {R"({"type": "mouse", "action": "鼠标左键单击", "x": 5, "y": 1e12})"},
        {R"({"type": "mouse", "action": "鼠标左键单击", "x": "5", "y": 5})"},
        {R"({"type": "key"})"},
        {R"({"type": "key", "key": "A", "hold": -1})"},
        {R"({"type": "key", "key": "A", "wait": 4294967296})"},
        {R"({"type": "key", "key": "A", "repeat": "2"})"},
        {R"({"type": "key", "key": "A", "repeat": null})"},
        {R"({"type": "text", "text": ["a"]})"},
    };
    for (const auto& b : broken) {
        // The bad entry sits between two good ones, so the test sees that reading goes on after
        // it. Numbers count from 1, which makes it 2.
        const std::string list = std::string(R"([{"type": "key", "key": "A"}, )") + b.entry +
                                 R"(, {"type": "text", "text": "b"}])";
        const StepsRead read = StepsFromJson(Parsed(list));
        ASSERT_EQ(read.steps.size(), 2u) << b.entry;
        EXPECT_EQ(read.steps[0].action, "A") << b.entry;
        EXPECT_EQ(read.steps[1].text, "b") << b.entry;
        EXPECT_EQ(read.skipped, (std::vector<size_t>{2})) << b.entry;
        EXPECT_FALSE(read.notAList);
    }
    // A single step without its brackets is not taken as a list of one.
    for (const char* notAList : {R"({"type": "key", "key": "A"})", "null", R"("steps")"}) {
        const StepsRead read = StepsFromJson(Parsed(notAList));
        EXPECT_TRUE(read.notAList) << notAList;
        EXPECT_TRUE(read.steps.empty()) << notAList;
    }
}

}  // namespace
}  // namespace klikzo
