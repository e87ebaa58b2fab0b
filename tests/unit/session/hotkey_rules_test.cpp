#include "session/rules/hotkey_rules.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

TEST(HotkeyRules, VerdictsAndNormalisedNames) {
    using V = HotkeyChoice::Verdict;
    struct Case {
        const char* start;
        const char* stop;
        V verdict;
        const char* savedStart;
        const char* savedStop;
    };
    const Case cases[] = {
        {"f9 ", "F10", V::Valid, "F9", "F10"},
        {"\tnum0", "ctrl", V::Valid, "NUM0", "CTRL"},
        {"F8", "f8", V::Same, "", ""},
        {" F8", "F8\t", V::Same, "", ""},
        // SHIFT stands for either side, so one press would be both keys; the two sides differ.
        {"SHIFT", "LSHIFT", V::Same, "", ""},
        {"rctrl", "ctrl", V::Same, "", ""},
        {"LALT", "RALT", V::Valid, "LALT", "RALT"},
        {"SHIFT", "CTRL", V::Valid, "SHIFT", "CTRL"},
        {"F8", "", V::NotAKey, "", ""},
        {"F8", "F25", V::NotAKey, "", ""},
        {"不执行", "F9", V::NotAKey, "", ""},
        {"", "", V::NotAKey, "", ""},  // not "same": invalid comes first
    };
    for (const auto& c : cases) {
        const HotkeyChoice choice = CheckHotkeys(c.start, c.stop);
        EXPECT_EQ(choice.verdict, c.verdict) << c.start << "|" << c.stop;
        EXPECT_EQ(choice.start, c.savedStart) << c.start;
        EXPECT_EQ(choice.stop, c.savedStop) << c.stop;
    }
    EXPECT_EQ(CheckHotkeys("f9 ", "F10").startVk, 0x78u);
}

TEST(HotkeyRules, ConfirmationText) {
    EXPECT_EQ(HotkeysSavedText("F9", "F10"), "热键已生效：F9 启动 / F10 停止");
}

}  // namespace
}  // namespace klikzo
