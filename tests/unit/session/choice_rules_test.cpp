#include "session/rules/choice_rules.h"

#include "platform/ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/key_names.h"
#include "model/mouse_actions.h"

namespace klikzo {
namespace {

TEST(ChoiceRules, FindsTheFirstEntryEqualIgnoringAsciiCase) {
    const std::vector<std::string> entries{"a.txt", "F1", "F12", "A.TXT", "", "Éa", "录制.txt"};
    const struct {
        const char* text;
        int index;
    } cases[] = {
        {"a.txt", 0},    {"A.txt", 0},                                // the first of two that fold alike
        {"f12", 2},      {"F1", 1},    {"F", -1},      {"F123", -1},  // whole text only
        {"", 4},         {"éa", -1},   {"ÉA", 5},                     // only ASCII letters fold
        {"录制.TXT", 6}, {"录制", -1}, {"a.txt ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindIgnoringAsciiCase(entries, c.text), c.index) << c.text;
}

TEST(ChoiceRules, FoldsOnlyLettersNotNeighbouringBytes) {
    // '@' and '[' border 'A'..'Z'; folding by setting bit 0x20 would turn them into '`' and '{'.
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase("@", "`"));
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase("[", "{"));
    EXPECT_TRUE(platform::EqualsIgnoringAsciiCase("AZaz", "azAZ"));
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase("ab", "abc"));
}

TEST(ChoiceRules, UnmatchedTextFallsBackToTheFirstEntry) {
    const auto& actions = MouseActionNames();
    EXPECT_EQ(ChoiceIndexOrFirst(actions, "滚轮下滚"), 6);
    EXPECT_EQ(ChoiceIndexOrFirst(actions, "滚轮"), 0);
    EXPECT_EQ(ChoiceIndexOrFirst(KeyChoiceNames(), "f6"), FindIgnoringAsciiCase(KeyChoiceNames(), "F6"));
    EXPECT_EQ(ChoiceIndexOrFirst(KeyChoiceNames(), "NUM1"), 0);  // a key, but not offered
    EXPECT_EQ(ChoiceIndexOrFirst({}, "x"), 0);
}

}  // namespace
}  // namespace klikzo
