#include "app/core/command_line.h"
#include "app/core/test_switches.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace klikzo {
namespace {

struct LineCase {
    std::string text;
    bool selfTest;
    std::optional<std::string> reportPath;
    int initialTab;  // read only when the window opens
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << '"' << c.text << '"'; }

class CommandLineTable : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTable, ParsesTheWholeLine) {
    const LineCase& expected = GetParam();
    const CommandLine parsed = ParseCommandLine(expected.text);
    EXPECT_EQ(parsed.selfTest, expected.selfTest);
    EXPECT_EQ(parsed.reportPath, expected.reportPath);
    if (!expected.selfTest) {
        EXPECT_EQ(parsed.initialTab, expected.initialTab);
    }
}

const std::optional<std::string> kNone;

INSTANTIATE_TEST_SUITE_P(
    WindowLine, CommandLineTable,
    testing::Values(
        // No arguments: the key page, not the mouse page.
        LineCase{"", false, kNone, 1}, LineCase{"   \t\r\n", false, kNone, 1},
        LineCase{"--tab=0", false, kNone, 0}, LineCase{"--tab=1", false, kNone, 1},
        LineCase{"--tab=2", false, kNone, 2}, LineCase{"--tab=3", false, kNone, 3},
        // Digits up to the first other character.
        LineCase{"--tab=3abc", false, kNone, 3}, LineCase{"--tab=2 --other", false, kNone, 2},
        LineCase{"--tab=02", false, kNone, 2}, LineCase{"--tab=+2", false, kNone, 2},
        // Outside 0 to 4: the key page.
        LineCase{"--tab=4", false, kNone, 4}, LineCase{"--tab=5", false, kNone, 1},
        LineCase{"--tab=-1", false, kNone, 1},
        LineCase{"--tab=99", false, kNone, 1}, LineCase{"--tab=-0", false, kNone, 0},
        // No digits: the conversion gives 0, the mouse page.
        LineCase{"--tab=", false, kNone, 0}, LineCase{"--tab=x", false, kNone, 0},
        LineCase{"--tab=abc2", false, kNone, 0}, LineCase{"--tab=-", false, kNone, 0},
        LineCase{"--tab=+-2", false, kNone, 0},
        // The text after the switch is trimmed; blanks inside still end the number.
        LineCase{"--tab=   2", false, kNone, 2}, LineCase{"--tab=\t3 ", false, kNone, 3},
        LineCase{"--tab=- 2", false, kNone, 0},
        // Case-sensitive.
        LineCase{"--TAB=2", false, kNone, 1}, LineCase{"--Tab=0", false, kNone, 1},
        // Anywhere in the line, first occurrence.
        LineCase{"foo --tab=2", false, kNone, 2}, LineCase{"x--tab=0", false, kNone, 0},
        LineCase{"--tab=2 --tab=0", false, kNone, 2}, LineCase{"--tab=9 --tab=2", false, kNone, 1},
        LineCase{"--tab =2", false, kNone, 1},
        // The self-test switch counts only at the start of the line.
        LineCase{"--tab=2 --selftest", false, kNone, 2}, LineCase{"x --selftest", false, kNone, 1},
        LineCase{"-selftest", false, kNone, 1}, LineCase{"--SELFTEST", false, kNone, 1},
        LineCase{"--selftes", false, kNone, 1},
        // A double-byte character is never white space and not a digit.
        LineCase{"--tab=２", false, kNone, 0}, LineCase{"\xE3\x80\x80--tab=2", false, kNone, 2}));

// Far out of range: no undefined behaviour, the value saturates and is then out of 0 to 3.
INSTANTIATE_TEST_SUITE_P(TabOverflow, CommandLineTable,
                         testing::Values(LineCase{"--tab=2147483647", false, kNone, 1},
                                         LineCase{"--tab=2147483648", false, kNone, 1},
                                         LineCase{"--tab=-2147483648", false, kNone, 1},
                                         LineCase{"--tab=-2147483649", false, kNone, 1},
                                         // 2^32 + 2 must not wrap round to 2.
                                         LineCase{"--tab=4294967298", false, kNone, 1},
                                         LineCase{"--tab=18446744073709551618", false, kNone, 1},
                                         LineCase{"--tab=" + std::string(400, '9'), false, kNone, 1},
                                         LineCase{"--tab=" + std::string(400, '0') + "3", false, kNone, 3}));

INSTANTIATE_TEST_SUITE_P(
    SelfTestLine, CommandLineTable,
    testing::Values(LineCase{"--selftest", true, kNone, 1}, LineCase{"--selftest   ", true, kNone, 1},
                    LineCase{"  --selftest", true, kNone, 1},
                    LineCase{"\t\r\n--selftest\v\f", true, kNone, 1},
                    LineCase{"--selftest report.txt", true, std::string("report.txt"), 1},
                    LineCase{"--selftest\treport.txt", true, std::string("report.txt"), 1},
                    // The rest of the line is the path, the tab switch included.
                    LineCase{"--selftest --tab=2", true, std::string("--tab=2"), 1},
                    // Blanks around the line and around the path do not matter.
                    LineCase{"   --selftest   C:\\out\\r.txt  \r\n", true, std::string("C:\\out\\r.txt"), 1},
                    // Blanks inside the path stay.
                    LineCase{"--selftest C:\\My Files\\r.txt", true, std::string("C:\\My Files\\r.txt"), 1},
                    // Quotation marks are kept: the path is used unchanged.
                    LineCase{"--selftest \"C:\\My Files\\r.txt\"", true,
                             std::string("\"C:\\My Files\\r.txt\""), 1},
                    // The switch needs no blank after it: the path is what follows its 10 characters.
                    LineCase{"--selftestreport.txt", true, std::string("report.txt"), 1},
                    LineCase{"--selftest--selftest", true, std::string("--selftest"), 1},
                    // A Chinese path; its bytes are never taken for blanks.
                    LineCase{"--selftest 报告\xE3\x80\x80.txt", true, std::string("报告\xE3\x80\x80.txt"), 1},
                    LineCase{"--selftest \xC2\xA0", true, std::string("\xC2\xA0"), 1}));

TEST(CommandLine, SelfTestLeavesTheTabAtItsDefault) {
    // The window is never made in a self-test run, so the tab switch is not looked for.
    EXPECT_EQ(ParseCommandLine("--selftest --tab=2").initialTab, 1);
}

TEST(CommandLine, DefaultsAreTheKeyPageWithoutSelfTest) {
    const CommandLine parsed = ParseCommandLine("");
    EXPECT_FALSE(parsed.selfTest);
    EXPECT_FALSE(parsed.reportPath.has_value());
    EXPECT_EQ(parsed.initialTab, 1);
}

TEST(CommandLine, TestSwitchesTakeMilliseconds) {
    const CommandLine both =
        ParseCommandLine("--tab=0 --test-block-window=2000 --test-drop-hooks=1500", ReadTestSwitch);
    EXPECT_EQ(both.initialTab, 0);
    EXPECT_EQ(both.testBlockWindowMs, 2000u);
    EXPECT_EQ(both.testDropHooksMs, 1500u);
    const CommandLine none = ParseCommandLine("--tab=2 --test-block-window=-5 --test-drop-hooks=x", ReadTestSwitch);
    EXPECT_EQ(none.testBlockWindowMs, 0u);
    EXPECT_EQ(none.testDropHooksMs, 0u);
    EXPECT_FALSE(none.testTrayLog);
    EXPECT_TRUE(ParseCommandLine("--test-tray-log", ReadTestSwitch).testTrayLog);
    EXPECT_FALSE(ParseCommandLine("--test-tray-log", nullptr).testTrayLog);
    EXPECT_FALSE(ParseCommandLine("--test-tray-log=1", ReadTestSwitch).testTrayLog);
}

// A test switch is an argument of its own, from its first character, and only in
// the testable build: inside a quoted name, glued to another word or in the release
// build it is no switch.
TEST(CommandLine, TestSwitchesAreWholeArgumentsOfTheTestableBuildOnly) {
    struct Case {
        const char* line;
        TestSwitchReader reader;
        unsigned blockMs, dropMs;
    };
    const Case cases[] = {
        {"--test-block-window=5 --test-drop-hooks=7", ReadTestSwitch, 5, 7},
        {"--test-block-window=5 --test-drop-hooks=7", nullptr, 0, 0},
        {"--play=\"a --test-block-window=5\"", ReadTestSwitch, 0, 0},
        {"x--test-drop-hooks=7 \"--test-block-window=5\"", ReadTestSwitch, 5, 0},
        {"--tab=2--test-block-window=5", ReadTestSwitch, 0, 0},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.line, c.reader);
        EXPECT_EQ(parsed.testBlockWindowMs, c.blockMs) << c.line;
        EXPECT_EQ(parsed.testDropHooksMs, c.dropMs) << c.line;
    }
    const CommandLine named = ParseCommandLine("--play=\"a --test-block-window=5\"", ReadTestSwitch);
    ASSERT_TRUE(named.play.has_value());
    EXPECT_EQ(named.play->name, "a --test-block-window=5");
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// As Windows splits a line for a program's arguments.
TEST(CommandLine, ArgumentsAreSplitAsWindowsSplitsThem) {
    using Args = std::vector<std::string>;
    struct Case {
        std::string line;
        Args arguments;
    };
    const Case cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"my file\" x", {"my file", "x"}},
        {"--play=\"my file.txt\" --count=2", {"--play=my file.txt", "--count=2"}},
        {"\"--play=my file\"", {"--play=my file"}},
        {"a\\\\b c\\d", {"a\\\\b", "c\\d"}},          // backslashes alone are kept
        {"\"a\\\\\" b", {"a\\", "b"}},                  // 2n of them and a quote: n, and the quote groups
        {"a\\\"b", {"a\"b"}},                            // 2n + 1: n, and a quote
        {"\"a \"\"quoted\"\" word\"", {"a \"quoted\" word"}},
        {"\"\"", {""}},                                  // an empty argument
        {"录制 一.txt", {"录制", "一.txt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.line), c.arguments) << c.line;
}

TEST(CommandLine, PlayTakesTheRecordingAndItsSwitchesAsArguments) {
    const CommandLine plain = ParseCommandLine("--tab=2");
    EXPECT_FALSE(plain.play.has_value());

    const CommandLine all = ParseCommandLine("--play=\"my run.txt\" --count=0 --gap=500 --speed=2.5 --mode=game");
    ASSERT_TRUE(all.play.has_value());
    EXPECT_EQ(all.play->name, "my run.txt");
    EXPECT_EQ(all.play->count, std::optional<std::string>("0"));
    EXPECT_EQ(all.play->gap, std::optional<std::string>("500"));
    EXPECT_EQ(all.play->speed, std::optional<std::string>("2.5"));
    EXPECT_EQ(all.play->mode, std::optional<std::string>("game"));
    EXPECT_EQ(all.initialTab, 2);  // the recording page, whatever page was last used

    // What is not given stays unset, to take the page's defaults; texts are judged later.
    const CommandLine some = ParseCommandLine("--speed=fast --play=a");
    ASSERT_TRUE(some.play.has_value());
    EXPECT_EQ(some.play->name, "a");
    EXPECT_FALSE(some.play->count.has_value());
    EXPECT_EQ(some.play->speed, std::optional<std::string>("fast"));

    // The switches alone play nothing; the self-test wins over everything.
    EXPECT_FALSE(ParseCommandLine("--count=3").play.has_value());
    EXPECT_FALSE(ParseCommandLine("--selftest --play=a").play.has_value());
    // Case-sensitive, like every switch.
    EXPECT_FALSE(ParseCommandLine("--PLAY=a").play.has_value());
}

TEST(CommandLine, ProfileTakesItsNameAndARunWithItsCount) {
    const std::optional<std::string> none;
    struct Case {
        std::string line;
        std::optional<std::string> profile;  // none: no --profile
        bool run;
        std::optional<std::string> count;
        std::string refusal;
    };
    const Case cases[] = {
        {"", none, false, none, ""},
        {"--profile=挖矿", "挖矿", false, none, ""},
        {"--profile=\"my game\" --run", "my game", true, none, ""},
        {"--run --count=5 --profile=a", "a", true, "5", ""},
        {"--profile=a --count=0 --run", "a", true, "0", ""},
        {"--profile=a --count=x --run", "a", true, "x", ""},  // judged as the page's field is, later
        {"--profile=a --count=5", "a", false, none, ""},      // nothing runs to be counted
        {"--profile=a --profile=b", "b", false, none, ""},
        {"--profile=默认 --run", "默认", true, none, ""},
        {"--profile=\"a --run\"", "a --run", false, none, ""},
        {"--tab=0 --profile=a", "a", false, none, ""},
        // Case-sensitive, and whole arguments.
        {"--PROFILE=a", none, false, none, ""},
        {"--profile=a --Run", "a", false, none, ""},
        {"--profile=a --runs", "a", false, none, ""},
        {"--profile=a x--run", "a", false, none, ""},
        // What cannot go together ends the start before the window.
        {"--profile=", "", false, none, kProfileWithoutName},
        {"--profile= --run", "", true, none, kProfileWithoutName},
        {"--run", none, false, none, kRunWithoutProfile},
        {"--run --count=3", none, false, none, kRunWithoutProfile},
        {"--play=x --profile=a", "a", false, none, kPlayWithProfile},
        {"--profile=a --run --play=x", "a", true, none, kPlayWithProfile},
        {"--play= --profile=", "", false, none, kPlayWithProfile},
        // The self-test reads nothing else.
        {"--selftest --profile=a --run", none, false, none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.refusal, c.refusal);
        ASSERT_EQ(parsed.profile.has_value(), c.profile.has_value());
        if (!parsed.profile) continue;
        EXPECT_EQ(parsed.profile->name, *c.profile);
        EXPECT_EQ(parsed.profile->run, c.run);
        EXPECT_EQ(parsed.profile->count, c.count);
    }
}

// --count serves --play as it always did, with --run or without.
TEST(CommandLine, PlayKeepsItsCountBesideTheProfileSwitches) {
    const CommandLine play = ParseCommandLine("--play=a --count=3 --run");
    ASSERT_TRUE(play.play.has_value());
    EXPECT_EQ(play.play->count, std::optional<std::string>("3"));
    EXPECT_EQ(play.refusal, kRunWithoutProfile);
    const CommandLine alone = ParseCommandLine("--play=a --count=3");
    ASSERT_TRUE(alone.play.has_value());
    EXPECT_EQ(alone.play->count, std::optional<std::string>("3"));
    EXPECT_EQ(alone.refusal, "");
    EXPECT_EQ(alone.initialTab, 2);
}

}  // namespace
}  // namespace klikzo
