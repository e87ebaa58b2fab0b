/*
 * Checks how a typed profile name is judged before it is used, for a new profile and for a rename,
 * and how the list of choices is built. A judgement pairs a verdict with the trimmed name, and
 * both kinds go through ExpectJudged, so the tables hold the typed text and the expected outcome
 * side by side.
 */
#include "session/rules/profile_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/settings_table.h"

namespace klikzo {
namespace {

struct Judged {
    const char* typed;
    ProfileNameVerdict verdict;
    const char* name;
};

void ExpectJudged(const TypedProfileName& got, const Judged& want) {
    SCOPED_TRACE(want.typed);
    EXPECT_EQ(got.verdict, want.verdict);
    // With Ignore there is nothing to act on, so the name that comes with it is left open and not
    // compared.
    if (want.verdict != ProfileNameVerdict::Ignore) {
        EXPECT_EQ(got.name, want.name);
    }
}

TEST(ProfileNames, ANameIsTrimmedAndScreenedAsARecordingsFileName) {
    // Windows reserves con, LPT1 and nul for devices in either case and even with an extension, so
    // nul.x is refused like con. The default's name is reserved as a whole word: 默认2 may be used.
    const Judged cases[] = {
        {"挖矿", ProfileNameVerdict::Use, "挖矿"},
        {"  game 2\t", ProfileNameVerdict::Use, "game 2"},
        {"a.json", ProfileNameVerdict::Use, "a.json"},  // its file is a.json.json
        {"..", ProfileNameVerdict::Use, ".."},          // its file "...json" is a plain name
        {"", ProfileNameVerdict::Ignore, ""},
        {" \t ", ProfileNameVerdict::Ignore, ""},
        {"默认", ProfileNameVerdict::Reserved, "默认"},
        {" 默认 ", ProfileNameVerdict::Reserved, "默认"},
        {"默认2", ProfileNameVerdict::Use, "默认2"},
        {"..\\evil", ProfileNameVerdict::Unsafe, "..\\evil"},
        {"../evil", ProfileNameVerdict::Unsafe, "../evil"},
        {"C:x", ProfileNameVerdict::Unsafe, "C:x"},
        {"a?b", ProfileNameVerdict::Unsafe, "a?b"},
        {"con", ProfileNameVerdict::Unsafe, "con"},
        {"LPT1", ProfileNameVerdict::Unsafe, "LPT1"},
        {"nul.x", ProfileNameVerdict::Unsafe, "nul.x"},
        {"a\x01", ProfileNameVerdict::Unsafe, "a\x01"},
    };
    for (const Judged& c : cases) ExpectJudged(JudgeProfileName(c.typed), c);
}

TEST(ProfileNames, ARenameToTheSameNameDoesNothing) {
    // The current name is "game". Blanks and case do not count as a change, so " game " and "Game"
    // are ignored, while "games" is judged like a new name.
    const Judged cases[] = {
        {"Game", ProfileNameVerdict::Ignore, ""},       {" game ", ProfileNameVerdict::Ignore, ""},
        {"", ProfileNameVerdict::Ignore, ""},           {"games", ProfileNameVerdict::Use, "games"},
        {"默认", ProfileNameVerdict::Reserved, "默认"}, {"a/b", ProfileNameVerdict::Unsafe, "a/b"},
    };
    for (const Judged& c : cases) ExpectJudged(JudgeProfileRename(c.typed, "game"), c);
}

TEST(ProfileNames, TheDropDownListsTheDefaultFirstThenTheProfiles) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(ProfileChoices({}), Names{kDefaultProfileName});
    // The profiles keep the order they are given in, b before A; nothing is sorted here.
    EXPECT_EQ(ProfileChoices({"b", "A"}), (Names{"默认", "b", "A"}));
}

}  // namespace
}  // namespace klikzo
