#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "capture/hook_hub.h"
#include "session/app_view.h"
#include "session/rules/profile_hotkeys.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// The profile row's commands and the profiles' hotkeys. Leaving a profile saves the
// fields into it first, as a close would: an edit is never lost by a switch.
class ProfileControl {
public:
    ProfileControl(SessionServices& services, AppView& view, HookHub& hookHub, SettingsKeeper& settings);

    // The drop-down chose `name` (默认 or a profile).
    void Choose(const std::string& name);
    // 另存为…: asks a name, saves the fields as that profile and chooses it. A profile it
    // replaces keeps its hotkey; a new one has none until 方案热键….
    void SaveAs();
    // 方案热键…: asks the chosen profile's hotkey (blank for none), checks and saves it.
    void SetHotkey();
    // 删除: asks, deletes the chosen profile, back to 默认.
    void Delete();
    // The stored hotkeys into the hook hub; what to say of those left out (empty for nothing).
    std::string ArmHotkeys();
    // A profile's hotkey: that profile chosen, and the page it runs; nothing when it could
    // not be chosen (the status line says why).
    std::optional<PageId> OnHotkey(std::uint32_t vk);
    // The profile `name` chosen to run, as its hotkey chooses it: the page it runs; nothing
    // when it could not be chosen (the status line says why). The rest of the window shows
    // it at the settings' CatchUp, once the run has begun.
    std::optional<PageId> ChooseToRun(const std::string& name);

private:
    // False when the profile could not be chosen: the status line says why.
    // `toRun`: only what a run needs at once (SettingsKeeper::ChooseProfileToRun).
    bool Switch(const std::string& name, bool toRun);
    void SaveLeftProfile();
    // The hotkey the profile `name` has now; empty for none or no such profile.
    std::string HotkeyOf(const std::string& name);
    // The fields as the profile `name` with `hotkey`, chosen, and what became of it said.
    void Save(const std::string& name, const std::string& hotkey);

    SessionServices& services_;
    AppView& view_;
    HookHub& hookHub_;
    SettingsKeeper& settings_;
    std::vector<ArmedProfileHotkey> armed_;
};

inline constexpr char kNoProfileToDelete[] = "请先选择要删除的方案。";
inline constexpr char kNoProfileForHotkey[] = "请先选择要设置热键的方案。";
std::string ProfileReplaceQuestion(const std::string& name);
std::string ProfileDeleteQuestion(const std::string& name);

}  // namespace klikzo
