#include "session/tray_control.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_tray_icon.h"

namespace klikzo {
namespace {

using platform::TrayLook;

TEST(TrayControl, TheLookTellsRecordingRunningScheduledAndIdleApart) {
    struct Case {
        ActivityState state;
        TrayLook look;
    };
    const Case cases[] = {
        {{false, false, false}, TrayLook::Idle},      {{false, false, true}, TrayLook::Scheduled},
        {{false, true, true}, TrayLook::Running},     {{true, false, true}, TrayLook::Recording},
        {{true, true, false}, TrayLook::Recording},
    };
    for (const Case& c : cases) EXPECT_EQ(TrayLookOf(c.state), c.look);
}

// Shown while the option is on, with the look and the status line as tip; added again when
// Explorer restarts; removed at the close; balloons only while shown.
TEST(TrayControl, ShownWhileOnAddedAgainAfterTheShellRestarts) {
    platform::FakeTrayIcon icon;
    TrayControl tray(&icon);
    tray.SetOwner(0x1000);
    tray.ShowTip("未执行");
    tray.Balloon("定时启动", "x");
    EXPECT_FALSE(icon.shown);
    EXPECT_TRUE(icon.balloons.empty());

    tray.Apply(true);
    EXPECT_TRUE(icon.shown);
    EXPECT_EQ(icon.owner, 0x1000u);
    EXPECT_EQ(icon.tip, "未执行");
    tray.ShowActivity({false, true, false});
    EXPECT_EQ(icon.look, TrayLook::Running);
    tray.ShowTip("执行中… 剩余 0:12:30");
    EXPECT_EQ(icon.tip, "执行中… 剩余 0:12:30");
    tray.Balloon("定时启动", "09:00:00 的定时启动已开始");
    ASSERT_EQ(icon.balloons.size(), 1u);

    tray.OnShellRestarted();
    EXPECT_EQ(icon.adds, 2);
    EXPECT_EQ(icon.look, TrayLook::Running);
    EXPECT_EQ(icon.tip, "执行中… 剩余 0:12:30");

    tray.Remove();
    EXPECT_FALSE(icon.shown);
    tray.OnShellRestarted();
    EXPECT_FALSE(icon.shown) << "nothing comes back after the close";

    TrayControl none(nullptr);  // a run from the command line: no icon at all
    none.Apply(true);
    EXPECT_FALSE(none.On());
}

// The menu names the hotkeys in force.
TEST(TrayControl, TheMenuNamesTheHotkeysInForce) {
    platform::FakeTrayIcon icon;
    TrayControl tray(&icon);
    tray.ShowMenu("F8", "F9");
    EXPECT_TRUE(icon.menu.empty()) << "no icon, no menu";
    tray.Apply(true);
    tray.ShowMenu("F6", "F10");
    ASSERT_EQ(icon.menu.size(), 4u);
    EXPECT_EQ(icon.menu[0].text, "显示窗口");
    EXPECT_EQ(icon.menu[1].text, "启动 (F6)");
    EXPECT_EQ(icon.menu[1].command, platform::TrayCommand::Start);
    EXPECT_EQ(icon.menu[2].text, "停止 (F10)");
    EXPECT_EQ(icon.menu[3].command, platform::TrayCommand::Exit);
}

}  // namespace
}  // namespace klikzo
