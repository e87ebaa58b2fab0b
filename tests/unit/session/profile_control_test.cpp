#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/owned_payload.h"
#include "platform/win32_constants.h"
#include "session/rules/hotkey_rules.h"
#include "session/rules/profile_hotkeys.h"
#include "session/rules/profile_names.h"
#include "session/rules/recording_names.h"
#include "session/session.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace win;
using namespace testing;

constexpr std::uint32_t kF6 = 0x75, kF7 = 0x76;

struct ProfileTest : SessionFixture {
    std::unique_ptr<Session> session;
    std::vector<std::string> console;

    void TearDown() override {
        session.reset();
        for (const platform::PostedMessage& m : poster.Take()) Session::DropPayload(m.message, m.lParam);
    }
    Session& Start(std::optional<ProfileRequest> profile = std::nullopt) {
        services.console = [this](const std::string& text) { console.push_back(text); };
        session = std::make_unique<Session>(services, view, std::nullopt, std::move(profile));
        view.recordings = &session->Recordings();
        session->Start(kWindow);
        session->OnShown();
        return *session;
    }
    bool Pump(std::uint32_t until = UM_JOB_DONE, int ms = 10000) {
        return SessionFixture::Pump(
            [this](const platform::PostedMessage& m) {
                session->OnAppMessage(m.message, m.wParam, m.lParam);
            },
            until, ms);
    }
    std::string ProfileFile(const std::string& name) {
        return folder.GetProfilesFolder() + "/" + name + ".json";
    }
    bool HasFile(const std::string& path) { return files.files.count(path) != 0; }
    // The fields shown, saved as the profile `name`, then given the hotkey `key` when not blank.
    void SaveAs(const std::string& name, const std::string& key) {
        view.typed.push_back(name);
        session->SaveProfileAs();
        if (key.empty()) return;
        view.typed.push_back(key);
        session->SetProfileHotkey();
    }
    std::string HotkeyInFile(const std::string& name) {
        const std::string& text = files.files[ProfileFile(name)];
        const auto at = text.find("\"profile_hotkey\": \"");
        if (at == std::string::npos) return {};
        const auto from = at + std::string("\"profile_hotkey\": \"").size();
        return text.substr(from, text.find('"', from) - from);
    }
    std::string Config() { return files.files[folder.GetConfigPath()]; }
};

// Two profiles made in the window: choosing one shows its fields and its mode, leaving one
// keeps its edits in it, 默认 keeps the fields, and the settings file names the choice only
// while it is not 默认.
TEST_F(ProfileTest, ChoosingSavingAsAndDeletingProfiles) {
    Start();
    EXPECT_EQ(view.profileChoices, std::vector<std::string>{kDefaultProfileName});
    EXPECT_EQ(view.chosenProfile, kDefaultProfileName);

    view.key = {"Q", "5", "10"};
    view.mode = InputMode::Game;
    SaveAs("挖矿", "F6");
    ASSERT_TRUE(HasFile(ProfileFile("挖矿")));
    EXPECT_EQ(view.chosenProfile, "挖矿");
    EXPECT_NE(Config().find("\"profile\": \"挖矿\""), std::string::npos);

    view.key = {"W", "1", "0"};
    view.mode = InputMode::Office;
    SaveAs("打字", "F7");
    EXPECT_EQ(view.profileChoices, (std::vector<std::string>{kDefaultProfileName, "打字", "挖矿"}));
    view.key.count = "7";  // an edit of 打字, kept in it when it is left

    session->ChooseProfile("挖矿");
    EXPECT_EQ(view.key.key, "Q");
    EXPECT_EQ(view.key.count, "5");
    EXPECT_EQ(view.mode, InputMode::Game);
    EXPECT_NE(files.files[ProfileFile("打字")].find("\"key_count\": \"7\""), std::string::npos);

    session->ChooseProfile("打字");
    EXPECT_EQ(view.key.count, "7");
    EXPECT_EQ(view.mode, InputMode::Office);

    session->ChooseProfile(kDefaultProfileName);
    EXPECT_EQ(view.chosenProfile, kDefaultProfileName);
    EXPECT_EQ(view.key.key, "W");
    view.key.key = "E";  // no profile's edit now
    ASSERT_TRUE(session->Shutdown());
    EXPECT_EQ(Config().find("\"profile\""), std::string::npos);
    EXPECT_EQ(files.files[ProfileFile("打字")].find("\"key_key\": \"E\""), std::string::npos);

    // Opened again, the choice in the file is chosen; deleting it goes back to 默认.
    view = FakeView();
    files.files[folder.GetConfigPath()] = R"({"profile": "挖矿"})";
    Start();
    EXPECT_EQ(view.chosenProfile, "挖矿");
    EXPECT_EQ(view.key.key, "Q");
    EXPECT_EQ(HotkeyInFile("挖矿"), "F6");
    view.answerYes = false;
    session->DeleteProfile();
    EXPECT_TRUE(HasFile(ProfileFile("挖矿")));
    view.answerYes = true;
    session->DeleteProfile();
    EXPECT_FALSE(HasFile(ProfileFile("挖矿")));
    EXPECT_EQ(view.chosenProfile, kDefaultProfileName);
    EXPECT_EQ(view.profileChoices, (std::vector<std::string>{kDefaultProfileName, "打字"}));
    session->DeleteProfile();
    EXPECT_EQ(view.LastBox(), kNoProfileToDelete);
}

// What 另存为… and 方案热键… refuse, before anything is written; a replaced profile keeps its hotkey.
TEST_F(ProfileTest, SaveAsAndHotkeyRefuseBadNamesAndKeysAndAskBeforeReplacing) {
    Start();
    session->SetProfileHotkey();
    EXPECT_EQ(view.LastBox(), kNoProfileForHotkey);
    SaveAs("挖矿", "F6");
    SaveAs("甲", "");
    EXPECT_EQ(HotkeyInFile("甲"), "");
    const std::string mining = files.files[ProfileFile("挖矿")];
    const std::string first = files.files[ProfileFile("甲")];
    struct Case {
        const char* name;  // typed into 另存为…; empty: the key goes to 甲's 方案热键…
        const char* key;
        std::string box;
    } const cases[] = {
        {"默认", "", kReservedProfileName},
        {"a:b", "", kUnsafeRecordingName},
        {"挖矿", "", ProfileReplaceQuestion("挖矿")},  // answered No
        {"", "F8", kProfileHotkeySameAsStartOrStop},
        {"", "NOKEY", kHotkeyNotAKey},
        {"", "F6", ProfileHotkeyTakenText("F6", "挖矿")},
    };
    view.answerYes = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.key);
        if (*c.name) {
            view.typed.push_back(c.name);
            session->SaveProfileAs();
        } else {
            view.typed.push_back(c.key);
            session->SetProfileHotkey();
        }
        EXPECT_EQ(view.LastBox(), c.box);
        EXPECT_EQ(files.files[ProfileFile("甲")], first);
        EXPECT_EQ(files.files[ProfileFile("挖矿")], mining);
        EXPECT_EQ(view.chosenProfile, "甲");
    }
    view.answerYes = true;
    view.typed.push_back("挖矿");
    session->SaveProfileAs();
    EXPECT_EQ(HotkeyInFile("挖矿"), "F6");
    EXPECT_EQ(view.chosenProfile, "挖矿");
    view.typed.push_back(" ");
    session->SetProfileHotkey();
    EXPECT_EQ(HotkeyInFile("挖矿"), "");
    view.typed.push_back("f6");
    session->SetProfileHotkey();
    EXPECT_EQ(HotkeyInFile("挖矿"), "F6");
    // The start and stop hotkeys' save refuses a profile's key.
    view.hotkeys = {"F6", "F9"};
    session->OnSaveHotkeys();
    EXPECT_EQ(view.LastBox(), ProfileHotkeyTakenText("F6", "挖矿"));
    EXPECT_EQ(session->Settings().GetString(Setting::HotkeyStart), "F8");
}

// A profile's hotkey, pressed anywhere, is withheld from the others, chooses its profile and
// starts the page it was saved on; not while a box is open, nor while something runs.
TEST_F(ProfileTest, AProfilesHotkeySwitchesToItAndStartsItsPage) {
    Start();
    view.key = {"Q", "1", "0"};
    view.page = PageId::Key;
    SaveAs("挖矿", "F6");
    session->ChooseProfile(kDefaultProfileName);
    view.key = {"W", "1", "0"};
    view.page = PageId::Mouse;

    view.whileBoxOpen = [this] {
        EXPECT_EQ(hooks.Key(kWmKeyDown, kF6), platform::HookAnswer::Consume);
        Pump(0, 20);
    };
    view.ShowMessage("?", BoxKind::Information);
    view.whileBoxOpen = nullptr;
    EXPECT_EQ(view.chosenProfile, kDefaultProfileName);
    EXPECT_FALSE(session->Runs().Active());

    EXPECT_EQ(hooks.Key(kWmKeyDown, kF6), platform::HookAnswer::Consume);
    EXPECT_EQ(hooks.Key(kWmKeyDown, kF7), platform::HookAnswer::PassOn);  // no profile's
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.chosenProfile, "挖矿");
    EXPECT_EQ(view.key.key, "Q");
    const auto calls = desktop.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].key.vk, 'Q');
    // The page that ran is shown, and stays the profile's page when the run's end saves it.
    EXPECT_EQ(view.page, PageId::Key);
    EXPECT_EQ(files.files[ProfileFile("挖矿")].find("profile_page"), std::string::npos);  // the key page, the default
}

// A profile's hotkey starts as quickly as the start hotkey: the run is built from the profile's
// settings, and the window shows the profile, and the left profile's file is written with the
// fields as the user left them, once the run has begun. A save before then catches up first,
// so nothing is saved from a window that still shows the left profile.
TEST_F(ProfileTest, AProfilesHotkeyShowsTheRestOfTheWindowOnceItsRunHasBegun) {
    for (const bool saveBeforeTheRunsFirstWord : {false, true}) {
        SCOPED_TRACE(saveBeforeTheRunsFirstWord ? "saved before the run's first word" : "the run's first word");
        files.files.clear();
        Start();
        view.page = PageId::Key;
        view.key = {"Q", "1", "0"};
        view.sequence.loop = "3";
        SaveAs("甲", "F6");
        view.key = {"W", "1", "0"};
        view.sequence.loop = "5";
        SaveAs("乙", "F7");
        view.sequence.loop = "7";  // an edit that only the view holds yet

        EXPECT_EQ(hooks.Key(kWmKeyDown, kF6), platform::HookAnswer::Consume);
        for (const platform::PostedMessage& m : poster.Take()) {
            if (m.message == UM_HOTKEY_PROFILE) session->OnAppMessage(m.message, m.wParam, m.lParam);
        }
        EXPECT_TRUE(session->Runs().Active());
        EXPECT_EQ(view.key.key, "W");
        EXPECT_EQ(view.sequence.loop, "7");
        EXPECT_EQ(view.chosenProfile, "乙");
        EXPECT_EQ(files.files[ProfileFile("乙")].find("\"seq_loop\": \"7\""), std::string::npos);

        if (saveBeforeTheRunsFirstWord) {
            session->Shutdown();
        } else {
            ASSERT_TRUE(Pump());
            const auto calls = desktop.Calls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls[0].key.vk, 'Q');
        }
        EXPECT_EQ(view.key.key, "Q");
        EXPECT_EQ(view.sequence.loop, "3");
        EXPECT_EQ(view.chosenProfile, "甲");
        EXPECT_NE(files.files[ProfileFile("乙")].find("\"seq_loop\": \"7\""), std::string::npos);
        EXPECT_NE(files.files[ProfileFile("甲")].find("\"seq_loop\": \"3\""), std::string::npos);
        EXPECT_EQ(files.files[ProfileFile("甲")].find("\"seq_loop\": \"7\""), std::string::npos);
        TearDown();
    }
}

// Before the window shows it, a profile's hotkey runs the profile's own fields and mode, on
// whichever page the profile runs, never the fields the window still shows.
TEST_F(ProfileTest, AProfilesHotkeyRunsTheProfilesFieldsNotTheWindows) {
    files.files[ProfileFile("点")] =
        R"({"mode": "game", "mouse_action": "鼠标右键单击", "mouse_count": "1", "mouse_delay": "0",)"
        R"( "mouse_point": "40,50", "profile_page": "0", "profile_hotkey": "F6"})";
    Start();
    view.mouse = {"鼠标左键单击", "1", "0"};  // at the pointer, the left button
    view.page = PageId::Key;

    EXPECT_EQ(hooks.Key(kWmKeyDown, kF6), platform::HookAnswer::Consume);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(view.chosenProfile, "点");
    EXPECT_EQ(view.mode, InputMode::Game);
    const auto calls = desktop.Calls();
    const auto press = std::find_if(calls.begin(), calls.end(), [](const platform::InputCall& c) {
        return c.kind == platform::InputCall::Mouse && (c.mouse.flags & 0x0008) != 0;  // right button down
    });
    ASSERT_NE(press, calls.end());
    EXPECT_EQ(desktop.cursor.x, 40);  // game mode puts the pointer in place
    EXPECT_EQ(desktop.cursor.y, 50);
}

// Files that cannot be used: set aside, said on the status line, the choice unchanged, and a
// stored hotkey that clashes left out.
TEST_F(ProfileTest, BrokenProfilesAreSetAsideAndClashingHotkeysLeftOut) {
    files.folders.insert(folder.GetProfilesFolder());
    files.files[ProfileFile("坏")] = "{,";
    files.files[ProfileFile("冲突")] = R"({"profile_hotkey": "F8"})";
    Start();
    const std::string said = view.LastStatus().text;
    EXPECT_NE(said.find("方案「坏」的文件"), std::string::npos) << said;
    EXPECT_NE(said.find(ProfileHotkeyDroppedText({"冲突", "F8"})), std::string::npos) << said;
    EXPECT_FALSE(HasFile(ProfileFile("坏")));
    EXPECT_EQ(view.profileChoices, (std::vector<std::string>{kDefaultProfileName, "冲突"}));

    files.files[ProfileFile("坏")] = "[";
    session->ChooseProfile("坏");
    EXPECT_EQ(view.LastStatus().text.rfind("方案「坏」的文件", 0), 0u);
    EXPECT_EQ(view.chosenProfile, kDefaultProfileName);
    EXPECT_FALSE(HasFile(ProfileFile("坏")));
}

// --profile=NAME --run: the exit codes of --play, nothing saved, and the reason on the console.
TEST_F(ProfileTest, ARunFromTheCommandLineEndsWithItsExitCodeAndSavesNothing) {
    files.folders.insert(folder.GetProfilesFolder());
    files.files[ProfileFile("打字")] =
        R"({"key_key": "Q", "key_count": "1", "key_delay": "0", "profile_page": "1"})";
    files.files[ProfileFile("空键")] = R"({"key_key": "", "profile_page": "1"})";
    files.files[ProfileFile("宏")] = R"({"profile_page": "3"})";
    files.files[folder.GetConfigPath()] = R"({"key_key": "A"})";
    struct Case {
        const char* name;
        std::optional<std::string> count;
        bool stop;  // stopped with the stop hotkey
        int exitCode;
        int presses;  // Q's key-downs
    } const cases[] = {
        {"打字", std::nullopt, false, kPlayCompleted, 1},
        {"打字", "3", false, kPlayCompleted, 3},
        {"打字", "0", true, kPlayStopped, -1},
        {"无此方案", std::nullopt, false, kPlayNotStarted, 0},
        {"空键", std::nullopt, false, kPlayNotStarted, 0},
        {"宏", std::nullopt, false, kPlayNotStarted, 0},
        {"默认", std::nullopt, false, kPlayNotStarted, 0},
    };
    const auto before = files.files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view = FakeView();
        console.clear();
        desktop.ClearCalls();
        Start(ProfileRequest{c.name, true, c.count});
        if (c.exitCode != kPlayNotStarted) {
            if (c.stop) {
                session->OnTimer(SessionTimer::AfterStart);
                hooks.Key(kWmKeyDown, 0x78);
            }
            ASSERT_TRUE(Pump());
        }
        ASSERT_TRUE(view.endedWith.has_value());
        EXPECT_EQ(*view.endedWith, c.exitCode);
        EXPECT_EQ(console.empty(), c.exitCode != kPlayNotStarted);
        int downs = 0;
        for (const platform::InputCall& call : desktop.Calls()) {
            downs +=
                call.kind == platform::InputCall::Keyboard && call.key.vk == 'Q' && !(call.key.flags & 2);
        }
        if (c.presses >= 0) {
            EXPECT_EQ(downs, c.presses);
        }
        view.key.key = "Z";  // an edit the close must not save
        ASSERT_TRUE(session->Shutdown());
        EXPECT_EQ(session->ExitCode(), c.exitCode);
        session.reset();
        for (const auto& [path, bytes] : before) EXPECT_EQ(files.files[path], bytes) << path;
    }
}

// --profile=NAME alone: chosen as the window opens; an unknown one is said, and 默认 stays.
TEST_F(ProfileTest, OpeningWithAProfileChoosesItOrSaysWhyNot) {
    files.folders.insert(folder.GetProfilesFolder());
    files.files[ProfileFile("打字")] = R"({"key_key": "Q"})";
    Start(ProfileRequest{"打字"});
    EXPECT_EQ(view.chosenProfile, "打字");
    EXPECT_EQ(view.key.key, "Q");
    session.reset();
    view = FakeView();
    Start(ProfileRequest{"无此方案"});
    EXPECT_EQ(view.chosenProfile, kDefaultProfileName);
    EXPECT_EQ(view.LastStatus().text, "找不到方案「无此方案」的文件");
}

}  // namespace
}  // namespace klikzo
