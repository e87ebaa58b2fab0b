/*
 * Checks that the start and stop hotkeys and the profiles' own hotkeys do not share a key. The
 * clash is tested from three directions: a key typed for one profile, a start and stop pair
 * against the stored profiles, and a stored list about to be put in force. The first two share
 * kF8F9 and kProfiles, while the last brings its own list, because there the order of the entries
 * decides who keeps a key.
 */
#include "session/rules/profile_hotkeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace klikzo {
namespace {

const HotkeyChoice kF8F9 = CheckHotkeys("F8", "F9");
// "shift" is stored in lower case and F99 names no key, so a match has to go by the key a name
// stands for, not by its spelling.
const std::vector<ProfileHotkey> kProfiles = {{"挖矿", "F6"}, {"打字", "shift"}, {"坏", "F99"}};

TEST(ProfileHotkeys, TheSaveButtonsVerdictOnAProfilesHotkey) {
    using V = ProfileHotkeyChoice::Verdict;
    // key is the tidied spelling, filled for a Valid verdict alone, while vk is filled whenever
    // the text names a key, refused or not: "f8" gives an empty key but still 0x77.
    struct Case {
        const char* typed;
        const char* profile;
        V verdict;
        const char* key;
        const char* other;
        std::uint32_t vk;
    };
    const Case cases[] = {
        {"f7 ", "新", V::Valid, "F7", "", 0x76},
        {"", "新", V::Valid, "", "", 0},  // no hotkey
        {" \t", "新", V::Valid, "", "", 0},
        {"F25", "新", V::NotAKey, "", "", 0},
        {"不执行", "新", V::NotAKey, "", "", 0},
        {"f8", "新", V::SameAsStartOrStop, "", "", 0x77},
        {"F9", "挖矿", V::SameAsStartOrStop, "", "", 0x78},
        {"F6", "新", V::SameAsProfile, "", "挖矿", 0x75},
        {"F6", "挖矿", V::Valid, "F6", "", 0x75},  // its own key, saved again
        // SHIFT stands for either side: LSHIFT would be taken with it.
        {"LSHIFT", "新", V::SameAsProfile, "", "打字", 0xA0},
        {"RCTRL", "新", V::Valid, "RCTRL", "", 0xA3},
        // A stored name that is no key takes nothing.
        {"F10", "新", V::Valid, "F10", "", 0x79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // c.profile is the profile being edited. Its own stored entry does not count against it,
        // but the start and stop keys do, so F9 is refused even for 挖矿.
        const ProfileHotkeyChoice choice = CheckProfileHotkey(c.typed, c.profile, kF8F9, kProfiles);
        EXPECT_EQ(choice.verdict, c.verdict);
        EXPECT_EQ(choice.key, c.key);
        EXPECT_EQ(choice.otherProfile, c.other);
        EXPECT_EQ(choice.vk, c.vk);
    }
    // A start or stop key of either side takes the plain one.
    EXPECT_EQ(CheckProfileHotkey("CTRL", "新", CheckHotkeys("LCTRL", "F9"), {}).verdict,
              V::SameAsStartOrStop);
}

TEST(ProfileHotkeys, TheStartAndStopKeysMayNotTakeAProfilesHotkey) {
    struct Case {
        const char* start;
        const char* stop;
        const char* taken;  // the profile whose key it is; empty for none
    };
    const Case cases[] = {
        {"F8", "F9", ""},         {"F6", "F9", "挖矿"}, {"F8", "f6", "挖矿"},
        {"RSHIFT", "F9", "打字"}, {"F7", "F10", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "|" + c.stop);
        // Null means that no profile holds either key. RSHIFT finds 打字 because the stored shift
        // covers both sides.
        const ProfileHotkey* taken = ProfileHotkeyTaken(CheckHotkeys(c.start, c.stop), kProfiles);
        EXPECT_EQ(taken ? taken->profile : "", c.taken);
    }
}

TEST(ProfileHotkeys, StoredHotkeysThatClashAreNotPutInForce) {
    // With F8 and F9 in use, b repeats a's F6 in lower case, c has the start key, d names no key
    // and f's LSHIFT falls under e's SHIFT, which leaves a, e and g.
    const std::vector<ProfileHotkey> stored = {
        {"a", "F6"}, {"b", "f6"}, {"c", "F8"}, {"d", "nope"}, {"e", "SHIFT"}, {"f", "LSHIFT"}, {"g", "F7"},
    };
    std::vector<ProfileHotkey> dropped;
    const std::vector<ArmedProfileHotkey> armed = ProfileHotkeysInForce(kF8F9, stored, dropped);
    std::vector<std::string> armedNames, droppedNames;
    for (const auto& hotkey : armed) armedNames.push_back(hotkey.profile);
    for (const auto& hotkey : dropped) droppedNames.push_back(hotkey.profile);
    EXPECT_EQ(armedNames, (std::vector<std::string>{"a", "e", "g"}));  // the first of a pair keeps it
    EXPECT_EQ(droppedNames, (std::vector<std::string>{"b", "c", "d", "f"}));
    EXPECT_EQ(armed[0].vk, 0x75u);  // F6
    EXPECT_EQ(armed[1].vk, 0x10u);  // SHIFT
}

TEST(ProfileHotkeys, Texts) {
    EXPECT_EQ(ProfileHotkeyTakenText("F6", "挖矿"), "F6 已是方案「挖矿」的热键，请换一个按键。");
    EXPECT_EQ(ProfileHotkeyDroppedText({"挖矿", "F8"}), "方案「挖矿」的热键 F8 无效或与其他热键相同，未生效");
}

}  // namespace
}  // namespace klikzo
