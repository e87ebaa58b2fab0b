#include "session/macro_arming.h"

#include <gtest/gtest.h>

#include "platform/owned_payload.h"
#include "platform/win32_constants.h"
#include "session/rules/status_texts.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace win;
using namespace testing;

struct MacroArmingTest : SessionFixture {
    RecordingsLibrary recordings{files, folder};
    HookHub hookHub{hooks, poster, log};
    SettingsKeeper settings{services, view, hookHub};
    MacroArming macros{services, view, recordings, hookHub, settings};

    void SetUp() override {
        SessionFixture::SetUp();
        ASSERT_TRUE(hookHub.Install(kWindow));
    }
    // The triggers the hub reported since the last call: message and the recording's event count.
    std::vector<std::pair<std::uint32_t, size_t>> Triggers() {
        std::vector<std::pair<std::uint32_t, size_t>> triggers;
        for (const platform::PostedMessage& m : poster.Take()) {
            const auto events = platform::TakePayload<SharedEventList>(m.lParam);
            triggers.emplace_back(m.message, events ? (*events)->size() : 0);
        }
        return triggers;
    }
};

TEST_F(MacroArmingTest, OnlyTheUsableSlotsAreArmedAndAFullTableIsKeptWhenNoneIs) {
    AddRecording("b.txt", kKeyB);
    AddRecording("e.txt", "");
    view.slots.files = {"b.txt", "e.txt", "什么都不执行", "b.txt", "b.txt", "missing.txt"};
    view.slots.keys = {"", "", "", "B", "不执行", "C"};
    macros.Arm();
    EXPECT_TRUE(macros.IsArmed());
    EXPECT_EQ(view.LastStatus().text, "宏已启动：鼠标 1 项 / 键盘 1 项（按 F9 停止）");
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Running);
    view.hotkeys = {"F7", "F10"};  // the text names the stop hotkey in force
    settings.SaveHotkeys();
    macros.Arm();
    EXPECT_EQ(view.LastStatus().text, "宏已启动：鼠标 1 项 / 键盘 1 项（按 F10 停止）");
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"b.txt\""), std::string::npos);  // saved as armed

    hooks.Key(kWmKeyDown, 'C');            // its recording is missing: not armed
    hooks.Mouse(kWmRButtonDown, {1, 1});  // empty recording: not armed
    hooks.Key(kWmKeyDown, 'B');
    hooks.Mouse(kWmLButtonDown, {1, 1});
    using Trigger = std::pair<std::uint32_t, size_t>;
    EXPECT_EQ(Triggers(), (std::vector<Trigger>{{UM_KEY_MACRO, 2}, {UM_MOUSE_MACRO, 2}}));

    // With nothing usable the user is told, and the armed tables stay as they were.
    view.slots = MacroSlotFields{};
    macros.Arm();
    EXPECT_EQ(view.LastBox(), "还没有配置任何宏。\n请在「后执行」里选择录制文件，或到「录制混合」页点「绑定」。");
    EXPECT_TRUE(macros.IsArmed());
    hooks.Key(kWmKeyDown, 'B');
    EXPECT_EQ(Triggers().size(), 1u);

    macros.Disarm();
    EXPECT_FALSE(macros.IsArmed());
    EXPECT_EQ(view.LastStatus().text, kStatusMacrosStopped);
    hooks.Key(kWmKeyDown, 'B');
    EXPECT_TRUE(Triggers().empty());
    const size_t shown = view.statuses.size();
    macros.Disarm();  // nothing armed: nothing said
    EXPECT_EQ(view.statuses.size(), shown);
}

}  // namespace
}  // namespace klikzo
