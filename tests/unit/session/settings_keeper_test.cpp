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
    HookHub hookHub{hooks, poster, log};
    SettingsKeeper settings{services, view, hookHub};

    void SetUp() override {
        SessionFixture::SetUp();
        ASSERT_TRUE(hookHub.Install(kWindow));
    }
};

TEST_F(SettingsKeeperTest, SavedHotkeysAreCheckedShownSavedAndInForce) {
    struct Case {
        HotkeyFields typed;
        const char* box;
        HotkeyFields shown;
    };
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
}

TEST_F(SettingsKeeperTest, TheModeIsKeptAsTheRadiosStandAndSavedOnlyWhenSomethingChanged) {
    EXPECT_EQ(settings.LoadAndShow(), "");  // no file yet: the defaults, nothing to say
    EXPECT_EQ(view.mode, InputMode::Office);
    view.mode = InputMode::Post;
    settings.OnModeChanged();
    EXPECT_EQ(settings.Document().GetString(Setting::Mode), "post");
    EXPECT_TRUE(settings.SaveIfChanged());
    EXPECT_TRUE(settings.SaveIfChanged());
    EXPECT_EQ(files.CountCalls("WriteFileAtomic " + folder.GetConfigPath()), 1u);
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"mode\": \"post\""), std::string::npos);
}

}  // namespace
}  // namespace klikzo
