/*
 * Tables of typed texts fix how the extras fields are read: whole numbers within a range, the
 * speed, a screen point, and the summary built from mouse or key fields. Text that breaks a rule
 * gives an empty optional instead of a clamped value. The expected messages also pin the exact
 * wording the user sees.
 */
#include "session/rules/extras_rules.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

TEST(ExtrasRules, NumbersInTheirRangeOnly) {
    struct Case {
        const char* text;
        std::uint32_t min, max;
        std::optional<std::uint32_t> value;
    };
    // Both ends of the range count and spaces around the number are allowed. The twenty-digit text
    // must give nothing, not wrap round into the range.
    const Case cases[] = {
        {"0", 0, 10000, 0u},         {" 10000 ", 0, 10000, 10000u}, {"10001", 0, 10000, std::nullopt},
        {"", 0, 10000, std::nullopt}, {"-1", 0, 10000, std::nullopt}, {"1.5", 0, 10, std::nullopt},
        {"3600000", 0, 3600000, 3600000u}, {"99999999999999999999", 0, 3600000, std::nullopt},
        {"5", 10, 20, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumberIn(c.text, c.min, c.max), c.value) << "[" << c.text << "]";
    EXPECT_EQ(OutOfRangeText("按住时长", 0, kMaxHoldMs), "按住时长 必须是 0 到 10000 之间的整数");
}

TEST(ExtrasRules, TheSpeedIsADecimalFromATenthToAHundred) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // One side of the decimal point may be blank, as in ".5" and "4.", but not both. "1e2" is
    // refused for its form, although 100 is in range.
    const Case cases[] = {
        {"1", 1.0},   {"0.25", 0.25}, {" 2 ", 2.0},  {"0.1", 0.1},   {"100", 100.0}, {"100.0", 100.0},
        {".5", 0.5},  {"4.", 4.0},    {"0.09", std::nullopt},  {"100.01", std::nullopt},
        {"0", std::nullopt}, {"", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
        {"-2", std::nullopt}, {"2x", std::nullopt}, {"1e2", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = ParseSpeed(c.text);
        // Stops the test on a mismatch, so that the comparison below never dereferences an empty
        // expected value.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << "[" << c.text << "]";
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
        }
    }
}

TEST(ExtrasRules, APointIsTwoWholeNumbersMaybeNegative) {
    EXPECT_EQ(ParsePointSetting("10,20"), (platform::Point{10, 20}));
    EXPECT_EQ(ParsePointSetting(" -1920 , -5 "), (platform::Point{-1920, -5}));
    // "200000,1" is well formed yet refused, so a point's coordinates are bounded. IsWholeNumber
    // below judges the form alone and accepts far longer numbers.
    for (const char* bad : {"", "10", "10,", ",5", "a,b", "1.5,2", "10;20", "--1,2", "200000,1"}) {
        EXPECT_FALSE(ParsePointSetting(bad).has_value()) << bad;
    }
    EXPECT_EQ(PointSetting({-3, 4}), "-3,4");
    for (const char* whole : {"0", " -5 ", "200000", "-99999999999"}) EXPECT_TRUE(IsWholeNumber(whole)) << whole;
    for (const char* not_ : {"", "-", "1.5", "1e3", "--1", "x1"}) EXPECT_FALSE(IsWholeNumber(not_)) << not_;
    // A screen's right and bottom edges are exclusive: {0, 0, 1920, 1080} is shown as ending at
    // (1919, 1079). The typed " 10" is shown without its space.
    EXPECT_EQ(PointOffScreensText("5000", " 10", {{0, 0, 1920, 1080}}),
              "固定位置 (5000, 10) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)）");
    EXPECT_EQ(PointOffScreensText("-10", "200000", {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}}),
              "固定位置 (-10, 200000) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)；(-1280, 0) 到 (-1, 1023)）");
}

// What a page shows of the extras at a glance; nothing while none is on.
TEST(ExtrasRules, TheSummaryNamesTheExtrasThatAreOn) {
    MouseFields mouse;
    EXPECT_EQ(MouseExtrasSummary(mouse), "");
    mouse.fixedPoint = true;
    mouse.x = "-5";
    mouse.y = "20";
    mouse.area = "10";
    mouse.jitter = "15";
    // A hold of "0" is still listed in the summary, so zero counts as a setting that is on.
    mouse.hold = "0";
    EXPECT_EQ(MouseExtrasSummary(mouse), "已开启：固定位置 (-5, 20)，随机范围 10 像素，随机浮动 ±15 毫秒，按住 0 毫秒");
    KeyFields key;
    EXPECT_EQ(KeyExtrasSummary(key), "");
    key.hold = "50";
    EXPECT_EQ(KeyExtrasSummary(key), "已开启：按住 50 毫秒");
}

}  // namespace
}  // namespace klikzo
