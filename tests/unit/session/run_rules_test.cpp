/*
 * Feeds text to the whole-number parser: blanks at either end are dropped, while a sign, a point,
 * an inner blank or a letter gives nullopt, and a number too large is held at 2147483647.
 */
#include "session/rules/run_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace klikzo {
namespace {

TEST(WholeNumber, AcceptsDigitsWithBlanksAroundOnly) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"0", 0u},
        {" 12\t", 12u},
        {"007", 7u},
        {"2147483647", 2147483647u},
        {"99999999999", 2147483647u},
        {"99999999999999999999999999", 2147483647u},  // no overflow on the way
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"１２", std::nullopt},  // full-width digits
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << "[" << c.text << "]";
    // The field's label goes in front of the fixed wording.
    EXPECT_EQ(NotAWholeNumberText("点击次数"), "点击次数 必须是整数");
}

}  // namespace
}  // namespace klikzo
