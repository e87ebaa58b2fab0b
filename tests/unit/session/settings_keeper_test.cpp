/*
 * Checks the settings keeper through the test view, the hooks and the file store, which must agree
 * after a save: the fields shown, the settings document, the file's text and the keys the hook
 * consumes. The tests fill in the view, call the keeper and read the results back. Rows of a table
 * run against one keeper, so what an accepted row saved is still in force for the rows after it.
 */
#include "session/settings_keeper.h"

#include <gtest/gtest.h>

#include "platform/win32_constants.h"
#include "session/rules/hotkey_rules.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace win;
using namespace testing;

struct SettingsKeeperTest : SessionFixture {
    // Declared before settings, whose constructor takes it: members are built in declaration
    // order, so swapping the two would hand over a hub not yet constructed.
    HookHub hookHub{hooks, poster, log};
    SettingsKeeper settings{services, view, hookHub};

    void SetUp() override {
        SessionFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the hooks.
        ASSERT_TRUE(hookHub.Install(kWindow));
    }
};

TEST_F(SettingsKeeperTest, SavedHotkeysAreCheckedShownSavedAndInForce) {
    struct Case {
        HotkeyFields typed;
        const char* box;
        HotkeyFields shown;
    };
    // The two refused rows leave the typed text as it was, blanks included; the accepted one
    // tidies it, so " f10" comes back as "F10". "F9" and " f9" count as one key: case and outer
    // blanks don't matter.
    const Case cases[] = {
        {{"XX", "F9"}, kHotkeyNotAKey, {"XX", "F9"}},
        {{"F9", " f9"}, kHotkeySame, {"F9", " f9"}},
        {{" f10", "f11 "}, "热键已生效：F10 启动 / F11 停止", {"F10", "F11"}},
    };
    for (const Case& c : cases) {
        view.hotkeys = c.typed;
        settings.SaveHotkeys();
        EXPECT_EQ(view.LastBox(), c.box);
        EXPECT_EQ(view.hotkeys.start, c.shown.start);
        EXPECT_EQ(view.hotkeys.stop, c.shown.stop);
    }
    EXPECT_EQ(settings.Document().GetString(Setting::HotkeyStart), "F10");
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"hotkey_stop\": \"F11\""), std::string::npos);
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x79), platform::HookAnswer::Consume);  // F10 starts now
    EXPECT_EQ(hooks.Key(kWmKeyDown, 0x77), platform::HookAnswer::PassOn);   // F8 no longer
    EXPECT_EQ(view.hotkeyNames.start, "F10");  // the buttons name what is in force
    EXPECT_EQ(view.hotkeyNames.stop, "F11");
}

// A hotkey takes its key from every program: a key that types is asked about, once.
TEST_F(SettingsKeeperTest, AKeyThatTypesBecomesAHotkeyOnlyOnceTheUserSaysYes) {
    ASSERT_EQ(settings.ApplyStoredHotkeys(), "");
    struct Case {
        HotkeyFields typed;
        bool answerYes;
        const char* asked;  // "" for no question
        HotkeyFields inForce;
    };
    // A refused row expects the last accepted pair: "a" answered with no leaves F7 and F10 from
    // the first row.
    const Case cases[] = {
        {{"F7", "F10"}, false, "", {"F7", "F10"}},
        {{"a", "F10"}, false, "A 键设为热键后，在所有程序里按 A 都会被 Klikzo 拦截，确定吗？", {"F7", "F10"}},
        {{"F7", "space"}, false, "SPACE 键设为热键后，在所有程序里按 SPACE 都会被 Klikzo 拦截，确定吗？",
         {"F7", "F10"}},
        {{"a", "F10"}, true, "A 键设为热键后，在所有程序里按 A 都会被 Klikzo 拦截，确定吗？", {"A", "F10"}},
        // A held in force was asked about when it was saved; the swap brings nothing new.
        {{"F10", "A"}, false, "", {"F10", "A"}},
        {{"F10", "NUM1"}, false, "NUM1 键设为热键后，在所有程序里按 NUM1 都会被 Klikzo 拦截，确定吗？",
         {"F10", "A"}},
    };
    for (const Case& c : cases) {
        // Emptied per row so that front() is this save's first box; a question has to come before
        // any other message.
        view.boxes.clear();
        view.hotkeys = c.typed;
        view.answerYes = c.answerYes;
        settings.SaveHotkeys();
        const bool askedSomething = !view.boxes.empty() && view.boxes.front().kind == BoxKind::RiskyQuestion;
        EXPECT_EQ(askedSomething ? view.boxes.front().text : std::string(), c.asked) << c.typed.start;
        EXPECT_EQ(settings.Document().GetString(Setting::HotkeyStart), c.inForce.start) << c.typed.start;
        EXPECT_EQ(settings.Document().GetString(Setting::HotkeyStop), c.inForce.stop) << c.typed.start;
        EXPECT_EQ(view.hotkeyNames.start, c.inForce.start) << c.typed.start;
    }
    EXPECT_EQ(hooks.Key(kWmKeyDown, 'A'), platform::HookAnswer::Consume);
}

TEST_F(SettingsKeeperTest, TheModeIsKeptAsTheRadiosStandAndSavedOnlyWhenSomethingChanged) {
    EXPECT_EQ(settings.LoadAndShow(), "");  // no file yet: the defaults, nothing to say
    EXPECT_EQ(view.mode, InputMode::Office);
    view.mode = InputMode::Post;
    settings.OnModeChanged();
    EXPECT_EQ(settings.Document().GetString(Setting::Mode), "post");
    EXPECT_TRUE(settings.SaveIfChanged());
    // Nothing changed since the save above, so this succeeds without writing and the count stays
    // at 1.
    EXPECT_TRUE(settings.SaveIfChanged());
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + folder.GetConfigPath()), 1u);
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"mode\": \"post\""), std::string::npos);
}

}  // namespace
}  // namespace klikzo
