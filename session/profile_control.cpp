/*
 * Carries out the profile row's commands and answers the profiles' hotkeys. Questions and results
 * go through the view, while the settings keeper holds the choice in force and stores the
 * profiles. Save and Delete end by calling ArmHotkeys, which reads the stored keys again into
 * armed_ and the hook hub, so both follow the files. A pressed key comes back through OnHotkey,
 * which finds its profile in armed_ and chooses it by the same Switch that serves the drop-down,
 * and the page to run goes back to the caller.
 */
#include "session/profile_control.h"

#include <set>

#include "platform/local_time.h"
#include "session/rules/profile_names.h"
#include "session/rules/profile_page.h"
#include "session/rules/recording_names.h"
#include "session/rules/settings_notice.h"

namespace klikzo {

std::string ProfileReplaceQuestion(const std::string& name) {
    return "方案「" + name + "」已存在，要替换它吗？";
}
std::string ProfileDeleteQuestion(const std::string& name) { return "确定要删除方案「" + name + "」吗？"; }

ProfileControl::ProfileControl(SessionServices& services, AppView& view, HookHub& hookHub,
                               SettingsKeeper& settings)
    : services_(services), view_(view), hookHub_(hookHub), settings_(settings) {}

// An empty ChosenProfile means that the default is in force, so there is no profile to save into.
// A failed write is only reported on the status line: nothing is returned, and both callers go on
// to the new choice.
void ProfileControl::SaveLeftProfile() {
    if (settings_.ChosenProfile().empty()) return;
    if (!settings_.SaveAll()) view_.ShowStatus(EngineStatus::Stopped, settings_.NotSavedText());
}

// Choosing the profile already in force succeeds at once, with nothing saved or loaded. Otherwise
// the keeper answers with a notice: empty means chosen, and other text is the reason shown after
// the row is put back.
bool ProfileControl::Switch(const std::string& name, bool toRun) {
    if (name == settings_.ChosenProfile()) return true;
    std::string notice;
    if (toRun) {
        notice = settings_.ChooseProfileToRun(name);
        if (notice.empty()) return true;
        // A failed choice gives the caller no page to run, so no later CatchUp can be counted on
        // and the window is brought up to date here. On success that is left to ChooseToRun or to
        // the time after the run has begun.
        settings_.CatchUp();
    } else {
        // This must come before ChooseProfile: the save is meant for the profile still in force,
        // and afterwards that is already the new one.
        SaveLeftProfile();
        notice = settings_.ChooseProfile(name);
        if (notice.empty()) return true;
    }
    settings_.ShowProfileRow();  // back to the choice in force, without a file set aside
    view_.ShowStatus(EngineStatus::Stopped, notice);
    return false;
}

// The default is not a stored profile, so its name must not reach Switch: the keeper has a call of
// its own for it, which reports no failure here.
void ProfileControl::Choose(const std::string& name) {
    if (name != kDefaultProfileName) {
        Switch(name, false);
        return;
    }
    SaveLeftProfile();
    settings_.ChooseDefault();
}

// The prompt starts with the chosen profile's name, so accepting it unchanged saves over that
// profile once the replace question is answered. With none chosen the prompt starts blank.
void ProfileControl::SaveAs() {
    const std::string chosen = settings_.ChosenProfile();
    const auto typed = view_.AskForText("另存为方案", "方案名：", chosen);
    if (!typed) return;
    const TypedProfileName judged = JudgeProfileName(*typed);
    switch (judged.verdict) {
        case ProfileNameVerdict::Ignore:
            return;
        case ProfileNameVerdict::Unsafe:
            view_.ShowMessage(kUnsafeRecordingName, BoxKind::Warning);
            return;
        case ProfileNameVerdict::Reserved:
            view_.ShowMessage(kReservedProfileName, BoxKind::Warning);
            return;
        case ProfileNameVerdict::Use:
            break;
    }
    // The question is asked only when the name is taken, and a refusal leaves before anything is
    // written.
    if (settings_.Profiles().ProfileExists(judged.name) &&
        !view_.ShowMessage(ProfileReplaceQuestion(judged.name), BoxKind::Question)) {
        return;
    }
    // The key is looked up before Save writes the profile anew, so a replaced profile that had F8
    // is stored with F8 again, and a new name gets an empty key.
    Save(judged.name, HotkeyOf(judged.name));
}

// The chosen profile's key comes from the keeper, another one's from the stored profiles. Troubles
// met while reading are not reported here: ArmHotkeys does its own read and is the place that logs
// and shows them.
std::string ProfileControl::HotkeyOf(const std::string& name) {
    if (name == settings_.ChosenProfile()) return settings_.ChosenProfileOwn().hotkey;
    std::vector<ProfileTrouble> troubles;
    for (const ProfileHotkey& stored :
         settings_.Profiles().ReadProfileHotkeys(platform::LocalTimeNow(), troubles)) {
        if (stored.profile == name) return stored.key;
    }
    return {};
}

// Two writes in a fixed order: first the profile with its hotkey and the window's current page,
// then the settings. If the first fails, nothing else is touched and the armed keys stay as they
// were. If the second fails, the user is warned but the work goes on, because the profile itself
// is already stored.
void ProfileControl::Save(const std::string& name, const std::string& hotkey) {
    if (!settings_.SaveAsProfile(name, {hotkey, ProfilePageText(view_.CurrentPage())})) {
        view_.ShowMessage("保存方案失败：" + settings_.Profiles().ProfilePath(name), BoxKind::Warning);
        return;
    }
    if (!settings_.SaveAll()) view_.ShowMessage(settings_.NotSavedText(), BoxKind::Warning);
    // Arming reads the stored profiles, so it has to follow the write to see the new key. A notice
    // from it takes the place of the success text on the status line.
    const std::string notice = ArmHotkeys();
    view_.ShowStatus(EngineStatus::Stopped, notice.empty() ? "已保存方案「" + name + "」" : notice);
}

// Nothing is stored until the check gives Valid; each other verdict shows its own message and
// leaves the old key in force. The check needs both the start and stop keys and the keys of the
// stored profiles, so these are read afresh after the prompt closes.
void ProfileControl::SetHotkey() {
    const std::string chosen = settings_.ChosenProfile();
    if (chosen.empty()) {
        view_.ShowMessage(kNoProfileForHotkey, BoxKind::Information);
        return;
    }
    const auto typed =
        view_.AskForText("方案热键", "方案「" + chosen + "」的热键（留空为无）：", settings_.ChosenProfileOwn().hotkey);
    if (!typed) return;
    std::vector<ProfileTrouble> troubles;
    const std::vector<ProfileHotkey> stored =
        settings_.Profiles().ReadProfileHotkeys(platform::LocalTimeNow(), troubles);
    const ProfileHotkeyChoice key = CheckProfileHotkey(*typed, chosen, settings_.StoredHotkeys(), stored);
    switch (key.verdict) {
        case ProfileHotkeyChoice::Verdict::NotAKey:
            view_.ShowMessage(kHotkeyNotAKey, BoxKind::Warning);
            return;
        case ProfileHotkeyChoice::Verdict::SameAsStartOrStop:
            view_.ShowMessage(kProfileHotkeySameAsStartOrStop, BoxKind::Warning);
            return;
        case ProfileHotkeyChoice::Verdict::SameAsProfile:
            view_.ShowMessage(ProfileHotkeyTakenText(*typed, key.otherProfile), BoxKind::Warning);
            return;
        case ProfileHotkeyChoice::Verdict::Valid:
            break;
    }
    // The key as the check returned it is stored, not the typed text. Save also writes the current
    // fields and page, so setting a hotkey stores pending edits of the profile too.
    Save(chosen, key.key);
}

void ProfileControl::Delete() {
    // The name is kept as a copy because the last status text still needs it after ChooseDefault
    // has changed the choice.
    const std::string chosen = settings_.ChosenProfile();
    if (chosen.empty()) {
        view_.ShowMessage(kNoProfileToDelete, BoxKind::Information);
        return;
    }
    if (!view_.ShowMessage(ProfileDeleteQuestion(chosen), BoxKind::RiskyQuestion)) return;
    if (!settings_.Profiles().DeleteProfile(chosen)) {
        view_.ShowMessage("删除方案失败：" + settings_.Profiles().ProfilePath(chosen), BoxKind::Warning);
        return;
    }
    // ChooseDefault is called directly, not through Choose, which would first save the fields into
    // the profile just deleted. It comes after the deletion, so a failed deletion leaves the
    // profile chosen.
    settings_.ChooseDefault();
    // The deleted profile's key must leave the hook hub. The notice is dropped, as the status line
    // tells of the deletion.
    ArmHotkeys();
    view_.ShowStatus(EngineStatus::Stopped, "已删除方案「" + chosen + "」");
}

// Replaces the whole armed list instead of patching it, so it can be called again after any change
// to the stored keys. The result joins the troubles of reading with the keys left out.
std::string ProfileControl::ArmHotkeys() {
    std::vector<ProfileTrouble> troubles;
    const std::vector<ProfileHotkey> stored =
        settings_.Profiles().ReadProfileHotkeys(platform::LocalTimeNow(), troubles);
    std::vector<ProfileHotkey> dropped;
    armed_ = ProfileHotkeysInForce(settings_.StoredHotkeys(), stored, dropped);
    // The hub gets only the key codes; which profile a key stands for is known from armed_ alone.
    // Both are therefore set from the same list.
    std::set<std::uint32_t> keys;
    for (const ArmedProfileHotkey& armed : armed_) keys.insert(armed.vk);
    hookHub_.SetProfileHotkeys(std::move(keys));
    std::string notice;
    // Puts a separator between texts but none before the first: A and then B give "A；B".
    const auto add = [&notice](const std::string& text) {
        notice = notice.empty() ? text : notice + "；" + text;
    };
    for (const ProfileTrouble& trouble : troubles) {
        services_.log.WriteLogEntry(ProfileLogLine(trouble.profile, trouble.report,
                                                   settings_.Profiles().ProfilePath(trouble.profile)));
        add(ProfileNotice(trouble.profile, trouble.report));
    }
    for (const ProfileHotkey& left : dropped) add(ProfileHotkeyDroppedText(left));
    // With troubles the row is shown anew, as Switch does after a failed choice.
    if (!troubles.empty()) settings_.ShowProfileRow();
    return notice;
}

// The first armed entry with this key decides. An unknown key and a profile that could not be
// chosen both give nothing. The name is passed as a reference into armed_, so the hotkeys must not
// be armed again while the choice is under way.
std::optional<PageId> ProfileControl::OnHotkey(std::uint32_t vk) {
    for (const ArmedProfileHotkey& armed : armed_) {
        if (armed.vk == vk) return ChooseToRun(armed.profile);
    }
    return std::nullopt;
}

std::optional<PageId> ProfileControl::ChooseToRun(const std::string& name) {
    if (!Switch(name, true)) return std::nullopt;
    // The page comes from the chosen profile's own values, not from the window, which may still
    // show the page of the profile left.
    const PageId page = ProfilePageOf(settings_.ChosenProfileOwn().page);
    // Arming the macros and recording read the window: it shows the profile first.
    if (page == PageId::Macro || (page == PageId::Recording && view_.ReadRecordingFields().recordMode)) {
        settings_.CatchUp();
    }
    return page;
}

}  // namespace klikzo
