#pragma once

#include <optional>
#include <string>

#include "capture/hook_hub.h"
#include "session/app_view.h"
#include "session/rules/hotkey_rules.h"
#include "session/session_services.h"
#include "storage/config_document.h"
#include "storage/profile_library.h"

namespace klikzo {

// The settings and what the window shows of them: loaded at the start, the
// pages' fields and the mode collected and saved, and the two hotkeys, which
// are checked when the user saves them and put in force in the hook hub. While a
// profile is chosen, every save of the settings goes into its file as well.
class SettingsKeeper {
public:
    SettingsKeeper(SessionServices& services, AppView& view, HookHub& hookHub);

    const ConfigDocument& Document() const { return settings_; }

    // Reads the file and shows it in the window; what to tell the user about a
    // file that could not be used, or of the sequence's steps it had to skip, once the
    // window shows (empty for nothing).
    std::string LoadAndShow();
    // Puts the stored hotkeys and the hold-to-run box in force. A stored pair that
    // the save button would refuse gives way to F8 / F9, which the fields then
    // show; what to tell the user of that (empty when nothing).
    std::string ApplyStoredHotkeys();
    // The hold-to-run box was ticked or unticked: in force at once.
    void OnHoldToRunChanged();
    // The save button of the hotkey row: checks, shows, saves and applies.
    void SaveHotkeys();
    void OnModeChanged();
    // The fields and the mode into the file; false when it could not be written.
    [[nodiscard]] bool SaveAll();
    // The same, written only when something changed since the file was read or written.
    [[nodiscard]] bool SaveIfChanged();
    // A start at a set time made "once": the schedule off, the settings file saved at once.
    [[nodiscard]] bool TurnScheduleOff();
    // What to tell the user when a save failed.
    std::string NotSavedText() const;
    // The run options as the settings hold them (the page-scope ones are the chosen profile's).
    RunOptionFields RunOptions() const;
    // The options dialog's fields into the settings, and the settings saved (into the chosen
    // profile too); false when a file could not be written.
    [[nodiscard]] bool StoreRunOptions(const RunOptionFields& fields);
    // The stop hotkey in force, as the user names it.
    std::string StopHotkeyName() const { return settings_.GetString(Setting::HotkeyStop); }
    // The start and stop hotkeys as stored, judged.
    HotkeyChoice StoredHotkeys() const;

    ProfileLibrary& Profiles() { return profiles_; }
    // Empty while 默认 is chosen.
    const std::string& ChosenProfile() const { return chosen_; }
    const ProfileOwn& ChosenProfileOwn() const { return own_; }
    // Loads the profile and shows its page settings on every page; what to tell the user
    // when its file could not be used (the choice then stays as it was).
    std::string ChooseProfile(const std::string& name);
    // As ChooseProfile, for a run that starts at once (a profile's hotkey, a start at a set
    // time), as quickly as the start hotkey starts: the window shows the profile, and the left
    // profile's file is written, at CatchUp; until then the fields are the document's
    // (ViewBehind), which holds the profile already.
    std::string ChooseProfileToRun(const std::string& name);
    bool ViewBehind() const { return viewBehind_; }
    // What ChooseProfileToRun left for later: the left profile written, the mode, every page
    // and the profile row shown. Whatever collects the fields catches up first; false when
    // the file could not be written (logged).
    bool CatchUp();
    // No profile: the fields stay, and saves go into the settings file alone.
    void ChooseDefault();
    // The fields as the profile `name` with `own`, chosen from now on; false when its
    // file could not be written.
    [[nodiscard]] bool SaveAsProfile(const std::string& name, const ProfileOwn& own);
    // The drop-down as it stands.
    void ShowProfileRow();

private:
    void CollectFields();
    void PutInForce(const HotkeyChoice& choice);
    bool SaveChosenProfile();
    std::string LoadProfile(const std::string& name, bool everyPage);

    // A profile left by ChooseProfileToRun: its file is written at CatchUp, with the fields the
    // window still shows then.
    struct LeftProfile {
        std::string name;
        ConfigDocument settings;
        ProfileOwn own;
    };

    ConfigDocument settings_;
    SessionServices& services_;
    AppView& view_;
    HookHub& hookHub_;
    ProfileLibrary profiles_;
    std::string chosen_;
    ProfileOwn own_;
    std::optional<LeftProfile> left_;
    // The window still shows the fields the chosen profile replaced.
    bool viewBehind_ = false;
};

}  // namespace klikzo
