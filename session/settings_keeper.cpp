/*
 * Holds the settings in memory as the middle point between the window, the settings file, the
 * chosen profile's file and the hotkeys in force. Values go from the files through settings_ to
 * the view when loading, and from the view back through CollectFields when saving. A profile
 * chosen for a run changes settings_ at once while the window still shows the previous one;
 * CatchUp settles that gap and must come before the window's fields are read into settings_.
 * LoadAndShow has to run before ApplyStoredHotkeys, which reads the stored keys and the
 * hold-to-run box it fills in.
 */
#include "session/settings_keeper.h"

#include <utility>

#include "model/key_names.h"
#include "platform/failure_code.h"
#include "platform/local_time.h"
#include "session/rules/profile_hotkeys.h"
#include "session/rules/profile_names.h"
#include "session/rules/profile_page.h"
#include "session/rules/sequence_rules.h"
#include "session/rules/settings_notice.h"
#include "session/rules/stored_fields.h"

namespace klikzo {

SettingsKeeper::SettingsKeeper(SessionServices& services, AppView& view, HookHub& hookHub)
    : settings_(services.files, services.dataFolder.GetConfigPath()),
      services_(services),
      view_(view),
      hookHub_(hookHub),
      profiles_(services.files, services.dataFolder) {}

std::string SettingsKeeper::LoadAndShow() {
    const SettingsLoadReport report = settings_.Load(platform::LocalTimeNow());
    std::string notice = SettingsNotice(report);
    if (!notice.empty()) {
        services_.log.WriteLogEntry(SettingsLogLine(report, services_.dataFolder.GetConfigPath()));
    }
    view_.ShowMode(StoredMode(settings_));
    view_.ShowHotkeyFields(settings_.GetString(Setting::HotkeyStart),
                           settings_.GetString(Setting::HotkeyStop));
    view_.ShowHoldToRun(settings_.GetBool(Setting::HoldToRun));
    view_.RefreshRecordingLists();
    view_.ShowFields(settings_);
    // The settings file's own page values are already shown here, so a profile that fails to load
    // leaves them in place and only the choice falls back to the default. Both notices are then
    // joined into one line.
    const std::string stored = settings_.GetString(Setting::Profile);
    if (stored != kDefaultProfileName) {
        const std::string profileNotice = ChooseProfile(stored);
        if (!profileNotice.empty()) {
            ChooseDefault();
            notice = notice.empty() ? profileNotice : notice + "；" + profileNotice;
        }
    }
    ShowProfileRow();
    // Looked at only after the profile is in, because loading one can replace the sequence that
    // the settings file held.
    const std::string skipped = SkippedStepsText(settings_.GetSequence());
    if (!skipped.empty()) notice = notice.empty() ? skipped : notice + "；" + skipped;
    return notice;
}

std::string SettingsKeeper::ChooseProfile(const std::string& name) { return LoadProfile(name, true); }

// CatchUp comes first because left_ has room for one profile: a second run chosen before the
// window caught up would otherwise replace the one still waiting to be written. The copy of
// settings_ is taken before LoadProfile overwrites its page values. With no profile chosen there
// is no profile file to write back, so nothing is put aside.
std::string SettingsKeeper::ChooseProfileToRun(const std::string& name) {
    CatchUp();
    if (!chosen_.empty()) left_.emplace(LeftProfile{chosen_, settings_, own_});
    return LoadProfile(name, false);
}

// The left profile is written before the view is refreshed, since its latest edits exist only in
// the window's fields and ShowFields would overwrite them. With neither left_ nor viewBehind_ set
// this does nothing and returns true, so callers may call it freely.
bool SettingsKeeper::CatchUp() {
    bool written = true;
    if (left_) {
        // The window shows the left profile until the lines below: its fields are the file's.
        view_.StoreFields(left_->settings);
        left_->settings.SetString(Setting::Mode, InputModeName(view_.ChosenMode()));
        left_->own.page = ProfilePageText(view_.CurrentPage());
        written = profiles_.SaveProfile(left_->name, left_->settings, left_->own);
        if (!written) services_.log.WriteLogEntry(NotSavedText() + platform::TakeFailureNote());
        // Dropped even when the write failed: the failure is logged and returned, but not tried
        // again.
        left_.reset();
    }
    if (viewBehind_) {
        // Cleared before the view is touched, so a nested call made while the pages refresh finds
        // nothing left to do.
        viewBehind_ = false;
        // The page that runs is the profile's page: shown, it stays the profile's at the next save.
        view_.ShowPage(ProfilePageOf(own_.page));
        view_.ShowMode(StoredMode(settings_));
        view_.RefreshRecordingLists();
        view_.ShowFields(settings_);
        ShowProfileRow();
    }
    return written;
}

// Returns an empty string on success. On failure it returns before settings_, chosen_ or own_
// change, so the previous profile stays fully in force. With everyPage false only the memory
// changes, and the window waits for CatchUp.
std::string SettingsKeeper::LoadProfile(const std::string& name, bool everyPage) {
    ProfileLibrary::Loaded loaded = profiles_.LoadProfile(name, platform::LocalTimeNow());
    const std::string notice = ProfileNotice(name, loaded.report);
    if (!notice.empty()) {
        services_.log.WriteLogEntry(ProfileLogLine(name, loaded.report, profiles_.ProfilePath(name)));
        return notice;
    }
    // Only page-scoped settings come from the profile; the others keep the values they had.
    settings_.CopySettings(loaded.settings, SettingScope::Page);
    settings_.SetString(Setting::Profile, name);
    chosen_ = name;
    own_ = loaded.own;
    if (!everyPage) {
        viewBehind_ = true;
        return {};
    }
    view_.ShowMode(StoredMode(settings_));
    view_.RefreshRecordingLists();
    view_.ShowFields(settings_);
    ShowProfileRow();
    return {};
}

// The default is an empty chosen_ in memory but kDefaultProfileName in the settings. The page
// values stay as they are.
void SettingsKeeper::ChooseDefault() {
    chosen_.clear();
    own_ = {};
    settings_.SetString(Setting::Profile, kDefaultProfileName);
    ShowProfileRow();
}

void SettingsKeeper::ShowProfileRow() {
    view_.ShowProfiles(ProfileChoices(profiles_.ListProfiles()),
                       chosen_.empty() ? kDefaultProfileName : chosen_);
}

// The choice moves to the new name only once its file is written, so a failed write leaves the old
// profile chosen. The settings file itself is not written here.
bool SettingsKeeper::SaveAsProfile(const std::string& name, const ProfileOwn& own) {
    CollectFields();
    if (!profiles_.SaveProfile(name, settings_, own)) return false;
    chosen_ = name;
    own_ = own;
    settings_.SetString(Setting::Profile, name);
    ShowProfileRow();
    return true;
}

// CollectFields must have run before this: while the window is behind, CurrentPage is still the
// left profile's page. No chosen profile counts as success, so the callers' result then rests on
// the settings file alone.
bool SettingsKeeper::SaveChosenProfile() {
    if (chosen_.empty()) return true;
    own_.page = ProfilePageText(view_.CurrentPage());
    return profiles_.SaveProfile(chosen_, settings_, own_);
}

HotkeyChoice SettingsKeeper::StoredHotkeys() const {
    return CheckHotkeys(settings_.GetString(Setting::HotkeyStart), settings_.GetString(Setting::HotkeyStop));
}

void SettingsKeeper::OnModeChanged() {
    settings_.SetString(Setting::Mode, InputModeName(view_.ChosenMode()));
}

std::string SettingsKeeper::ApplyStoredHotkeys() {
    const std::string start = settings_.GetString(Setting::HotkeyStart);
    const std::string stop = settings_.GetString(Setting::HotkeyStop);
    HotkeyChoice choice = CheckHotkeys(start, stop);
    std::string notice;
    if (choice.verdict != HotkeyChoice::Verdict::Valid) {
        services_.log.WriteLogEntry(std::string(kHotkeysFellBack) + "（设置文件里是 启动 " + start +
                                    " / 停止 " + stop + "）");
        // Both keys are replaced even if only one is unusable, since keeping the good one could
        // make it collide with the other's default.
        choice = CheckHotkeys(InfoOf(Setting::HotkeyStart).text, InfoOf(Setting::HotkeyStop).text);
        settings_.SetString(Setting::HotkeyStart, choice.start);
        settings_.SetString(Setting::HotkeyStop, choice.stop);
        view_.ShowHotkeyFields(choice.start, choice.stop);
        notice = kHotkeysFellBack;
    }
    PutInForce(choice);
    return notice;
}

void SettingsKeeper::PutInForce(const HotkeyChoice& choice) {
    hookHub_.SetHotkeys(choice.startVk, choice.stopVk);
    view_.ShowHotkeyNames(choice.start, choice.stop);
    hookHub_.SetHoldToRun(view_.HoldToRunChosen());
}

void SettingsKeeper::OnHoldToRunChanged() {
    const bool on = view_.HoldToRunChosen();
    settings_.SetBool(Setting::HoldToRun, on);
    hookHub_.SetHoldToRun(on);
}

// Each check returns before anything is changed, so a refused or declined key leaves the old pair
// in force.
void SettingsKeeper::SaveHotkeys() {
    const HotkeyFields fields = view_.ReadHotkeyFields();
    const HotkeyChoice choice = CheckHotkeys(fields.start, fields.stop);
    if (choice.verdict == HotkeyChoice::Verdict::NotAKey) {
        view_.ShowMessage(kHotkeyNotAKey, BoxKind::Warning);
        return;
    }
    if (choice.verdict == HotkeyChoice::Verdict::Same) {
        view_.ShowMessage(kHotkeySame, BoxKind::Warning);
        return;
    }
    std::vector<ProfileTrouble> troubles;
    const std::vector<ProfileHotkey> profileKeys =
        profiles_.ReadProfileHotkeys(platform::LocalTimeNow(), troubles);
    if (const ProfileHotkey* taken = ProfileHotkeyTaken(choice, profileKeys)) {
        view_.ShowMessage(ProfileHotkeyTakenText(taken->key, taken->profile), BoxKind::Warning);
        return;
    }
    // A key in force already was asked about when it was saved.
    const auto codeInForce = [this](Setting setting) {
        return static_cast<std::uint32_t>(KeyCodeOfName(settings_.GetString(setting)));
    };
    const std::uint32_t inForce[] = {codeInForce(Setting::HotkeyStart), codeInForce(Setting::HotkeyStop)};
    for (const auto& [vk, name] :
         {std::pair{choice.startVk, &choice.start}, std::pair{choice.stopVk, &choice.stop}}) {
        // Compared with both old keys, so swapping start and stop asks nothing. If F8 and F9 were
        // in force and F9 and A are entered, only A can raise the question.
        const bool alreadyInForce = vk == inForce[0] || vk == inForce[1];
        if (!alreadyInForce && KeyTypesCharacter(vk) &&
            !view_.ShowMessage(CharacterHotkeyQuestion(*name), BoxKind::RiskyQuestion)) {
            return;
        }
    }
    view_.ShowHotkeyFields(choice.start, choice.stop);
    settings_.SetString(Setting::HotkeyStart, choice.start);
    settings_.SetString(Setting::HotkeyStop, choice.stop);
    PutInForce(choice);
    // The keys are already in force by now, so a failed write is told along with the new keys and
    // does not undo them.
    if (!SaveAll()) {
        view_.ShowMessage(HotkeysSavedText(choice.start, choice.stop) + "\n" + NotSavedText(),
                          BoxKind::Warning);
        return;
    }
    view_.ShowMessage(HotkeysSavedText(choice.start, choice.stop), BoxKind::Information);
}

void SettingsKeeper::CollectFields() {
    // Without this, the fields of the left profile would be stored over those of the profile now
    // running.
    CatchUp();
    view_.StoreFields(settings_);
    settings_.SetString(Setting::Mode, InputModeName(view_.ChosenMode()));
    settings_.SetBool(Setting::HoldToRun, view_.HoldToRunChosen());
}

bool SettingsKeeper::SaveAll() {
    CollectFields();
    // Kept in a variable so that a failed profile write does not keep the settings file from being
    // written; either failure makes the result false.
    const bool profileSaved = SaveChosenProfile();
    return settings_.Save() && profileSaved;
}

// Skips CollectFields, so the window is not read and a pending CatchUp stays pending.
bool SettingsKeeper::TurnScheduleOff() {
    settings_.SetBool(Setting::ScheduleOn, false);
    return settings_.Save();
}

RunOptionFields SettingsKeeper::RunOptions() const {
    RunOptionFields fields;
    fields.stopOnMouseMove = settings_.GetBool(Setting::StopOnMouseMove);
    fields.stopOnMouseMovePx = settings_.GetString(Setting::StopOnMouseMovePx);
    fields.timeLimit = settings_.GetString(Setting::TimeLimit);
    fields.startDelay = settings_.GetString(Setting::StartDelay);
    fields.scheduleOn = settings_.GetBool(Setting::ScheduleOn);
    fields.scheduleTime = settings_.GetString(Setting::ScheduleTime);
    fields.scheduleRepeat = settings_.GetString(Setting::ScheduleRepeat);
    fields.scheduleProfile = settings_.GetString(Setting::ScheduleProfile);
    fields.minimiseToTray = settings_.GetBool(Setting::MinimiseToTray);
    return fields;
}

// Mirrors RunOptions field by field: an option added to one must be added to the other, or what
// the dialog confirms is lost.
bool SettingsKeeper::StoreRunOptions(const RunOptionFields& fields) {
    settings_.SetBool(Setting::StopOnMouseMove, fields.stopOnMouseMove);
    settings_.SetString(Setting::StopOnMouseMovePx, fields.stopOnMouseMovePx);
    settings_.SetString(Setting::TimeLimit, fields.timeLimit);
    settings_.SetString(Setting::StartDelay, fields.startDelay);
    settings_.SetBool(Setting::ScheduleOn, fields.scheduleOn);
    settings_.SetString(Setting::ScheduleTime, fields.scheduleTime);
    settings_.SetString(Setting::ScheduleRepeat, fields.scheduleRepeat);
    settings_.SetString(Setting::ScheduleProfile, fields.scheduleProfile);
    settings_.SetBool(Setting::MinimiseToTray, fields.minimiseToTray);
    return SaveAll();
}

std::string SettingsKeeper::NotSavedText() const {
    return "保存设置失败：" + services_.dataFolder.GetConfigPath();
}

// Unlike in SaveAll, the settings file's write depends on a change, while the chosen profile is
// handed to SaveChosenProfile either way.
bool SettingsKeeper::SaveIfChanged() {
    CollectFields();
    const bool profileSaved = SaveChosenProfile();
    return settings_.SaveIfChanged() && profileSaved;
}

}  // namespace klikzo
