/*
 * Judges the options that guard a run: the mouse distance that stops it, its time limit, its start
 * delay and its schedule. ParseTimeLimit reads one text, JudgeRunOptions finds the first field
 * that cannot be used, and JudgeRunGuards turns the fields into the numbers a run works with.
 */
#include "session/rules/run_option_rules.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

// A bare 0 is taken, but no other bare number, so "10" cannot be mistaken for minutes or seconds.
// Minutes and seconds need two digits below 60. The longest limit is 99 * 3600 + 59 * 60 + 59 =
// 359999 seconds.
TEST(TimeLimit, IsZeroOrHoursMinutesAndSeconds) {
    const struct {
        const char* text;
        // nullopt means the text is refused, which is not the same as 0, a value that is accepted.
        std::optional<std::uint32_t> seconds;
    } cases[] = {
        {"0", 0},        {"0:00:00", 0},           {"0:12:30", 750},        {"1:00:00", 3600},
        {"99:59:59", 359999}, {"100:00:00", std::nullopt}, {"0:60:00", std::nullopt}, {"10", std::nullopt},
        {"-1", std::nullopt}, {"0:5:00", std::nullopt},    {"", std::nullopt},        {"1:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTimeLimit(c.text), c.seconds) << c.text;
}

// The first field that cannot be used is named with what it may hold; a distance or a time
// whose box is not ticked is not judged.
TEST(RunOptions, TheFirstBadFieldIsNamedWithItsRange) {
    // Starts from the default fields, which pass by themselves as the first row shows, so a
    // problem can come only from what the row changes.
    const auto with = [](auto change) {
        RunOptionFields fields;
        change(fields);
        return fields;
    };
    const struct {
        const char* name;
        RunOptionFields fields;
        std::optional<RunOptionField> field;
        const char* text;
    } cases[] = {
        {"the defaults", RunOptionFields{}, std::nullopt, ""},
        {"distance 0", with([](RunOptionFields& f) { f.stopOnMouseMove = true, f.stopOnMouseMovePx = "0"; }),
         RunOptionField::MouseMovePx, "移动鼠标停止的距离 必须是 1 到 1000 之间的整数"},
        {"distance 1001", with([](RunOptionFields& f) { f.stopOnMouseMove = true, f.stopOnMouseMovePx = "1001"; }),
         RunOptionField::MouseMovePx, "移动鼠标停止的距离 必须是 1 到 1000 之间的整数"},
        {"distance unused", with([](RunOptionFields& f) { f.stopOnMouseMovePx = "x"; }), std::nullopt, ""},
        {"distance 1000", with([](RunOptionFields& f) { f.stopOnMouseMove = true, f.stopOnMouseMovePx = "1000"; }),
         std::nullopt, ""},
        {"time limit in minutes", with([](RunOptionFields& f) { f.timeLimit = "30"; }), RunOptionField::TimeLimit,
         "运行时长 必须是 0 或 时:分:秒，最长 99:59:59"},
        {"time limit empty", with([](RunOptionFields& f) { f.timeLimit = ""; }), RunOptionField::TimeLimit,
         "运行时长 必须是 0 或 时:分:秒，最长 99:59:59"},
        {"delay 3601", with([](RunOptionFields& f) { f.startDelay = "3601"; }), RunOptionField::StartDelay,
         "延迟启动 必须是 0 到 3600 之间的整数"},
        {"delay empty", with([](RunOptionFields& f) { f.startDelay = ""; }), RunOptionField::StartDelay,
         "延迟启动 必须是 0 到 3600 之间的整数"},
        {"schedule at 25:00", with([](RunOptionFields& f) { f.scheduleOn = true, f.scheduleTime = "25:00:00"; }),
         RunOptionField::ScheduleTime, "定时启动的时间 必须是 时:分:秒，从 00:00:00 到 23:59:59"},
        {"schedule unused", with([](RunOptionFields& f) { f.scheduleTime = "25:00:00"; }), std::nullopt, ""},
        {"two bad: the first named",
         with([](RunOptionFields& f) { f.timeLimit = "x", f.startDelay = "y", f.scheduleOn = true; }),
         RunOptionField::TimeLimit, "运行时长 必须是 0 或 时:分:秒，最长 99:59:59"},
        {"distance before time",
         with([](RunOptionFields& f) { f.stopOnMouseMove = true, f.stopOnMouseMovePx = "", f.timeLimit = "x"; }),
         RunOptionField::MouseMovePx, "移动鼠标停止的距离 必须是 1 到 1000 之间的整数"},
    };
    for (const auto& c : cases) {
        const auto problem = JudgeRunOptions(c.fields);
        // Past this check both optionals are filled or both are empty, so *c.field can be read
        // once problem is known to hold a value.
        ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.name;
        if (!problem) continue;
        EXPECT_EQ(problem->field, *c.field) << c.name;
        EXPECT_EQ(problem->text, c.text) << c.name;
    }
}

TEST(RunOptions, TheGuardsOfARunAreTheJudgedNumbers) {
    RunOptionFields fields;
    fields.stopOnMouseMove = true;
    fields.stopOnMouseMovePx = "40";
    // 1 * 3600 + 2 * 60 + 3 = 3723 seconds.
    fields.timeLimit = "1:02:03";
    fields.startDelay = "3";
    std::string wrong;
    const auto guards = JudgeRunGuards(fields, wrong);
    ASSERT_TRUE(guards);
    EXPECT_EQ(guards->mouseMovePx, 40u);
    EXPECT_EQ(guards->timeLimitSeconds, 3723u);
    EXPECT_EQ(guards->startDelaySeconds, 3u);
    // The text still says "40", but with the box not ticked the distance must come out as 0.
    fields.stopOnMouseMove = false;
    EXPECT_EQ(JudgeRunGuards(fields, wrong)->mouseMovePx, 0u);
    EXPECT_TRUE(wrong.empty());
}

}  // namespace
}  // namespace klikzo
