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
    // 另存为…: asks a name, saves the fields and the hotkey field as that profile, chooses it.
    void SaveAs();
    // 删除: asks, deletes the chosen profile, back to 默认.
    void Delete();
    // The stored hotkeys into the hook hub; what to say of those left out (empty for nothing).
    std::string ArmHotkeys();
    // A profile's hotkey: that profile chosen, and the page it runs; nothing when it could
    // not be chosen (the status line says why).
    std::optional<PageId> OnHotkey(std::uint32_t vk);

private:
    // False when the profile could not be chosen: the status line says why.
    bool Switch(const std::string& name);
    void SaveLeftProfile();

    SessionServices& services_;
    AppView& view_;
    HookHub& hookHub_;
    SettingsKeeper& settings_;
    std::vector<ArmedProfileHotkey> armed_;
};

inline constexpr char kNoProfileToDelete[] = "请先选择要删除的方案。";
std::string ProfileReplaceQuestion(const std::string& name);
std::string ProfileDeleteQuestion(const std::string& name);

}  // namespace klikzo
