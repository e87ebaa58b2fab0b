#include "session/settings_keeper.h"

#include <utility>

#include "model/key_names.h"
#include "platform/local_time.h"
#include "session/rules/sequence_rules.h"
#include "session/rules/settings_notice.h"

namespace klikzo {

namespace {

// What the mode radios show for a stored mode: a name that is not one shows office.
InputMode ShownMode(const std::string& stored) { return ParseInputMode(stored).value_or(InputMode::Office); }

}  // namespace

SettingsKeeper::SettingsKeeper(SessionServices& services, AppView& view, HookHub& hookHub)
    : settings_(services.files, services.dataFolder.GetConfigPath()),
      services_(services),
      view_(view),
      hookHub_(hookHub) {}

std::string SettingsKeeper::LoadAndShow() {
    const SettingsLoadReport report = settings_.Load(platform::LocalTimeNow());
    std::string notice = SettingsNotice(report);
    if (!notice.empty()) {
        services_.log.WriteLogEntry(SettingsLogLine(report, services_.dataFolder.GetConfigPath()));
    }
    view_.ShowMode(ShownMode(settings_.GetString(Setting::Mode)));
    view_.ShowHotkeyFields(settings_.GetString(Setting::HotkeyStart), settings_.GetString(Setting::HotkeyStop));
    view_.ShowHoldToRun(settings_.GetBool(Setting::HoldToRun));
    view_.RefreshRecordingLists();
    view_.ShowFields(settings_);
    const std::string skipped = SkippedStepsText(settings_.GetSequence());
    if (!skipped.empty()) notice = notice.empty() ? skipped : notice + "；" + skipped;
    return notice;
}

void SettingsKeeper::OnModeChanged() { settings_.SetString(Setting::Mode, InputModeName(view_.ChosenMode())); }

std::string SettingsKeeper::ApplyStoredHotkeys() {
    const std::string start = settings_.GetString(Setting::HotkeyStart);
    const std::string stop = settings_.GetString(Setting::HotkeyStop);
    HotkeyChoice choice = CheckHotkeys(start, stop);
    std::string notice;
    if (choice.verdict != HotkeyChoice::Verdict::Valid) {
        services_.log.WriteLogEntry(std::string(kHotkeysFellBack) + "（设置文件里是 启动 " + start + " / 停止 " +
                                    stop + "）");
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
    // A key in force already was asked about when it was saved.
    const auto codeInForce = [this](Setting setting) {
        return static_cast<std::uint32_t>(KeyCodeOfName(settings_.GetString(setting)));
    };
    const std::uint32_t inForce[] = {codeInForce(Setting::HotkeyStart), codeInForce(Setting::HotkeyStop)};
    for (const auto& [vk, name] : {std::pair{choice.startVk, &choice.start}, std::pair{choice.stopVk, &choice.stop}}) {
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
    if (!SaveAll()) {
        view_.ShowMessage(HotkeysSavedText(choice.start, choice.stop) + "\n" + NotSavedText(), BoxKind::Warning);
        return;
    }
    view_.ShowMessage(HotkeysSavedText(choice.start, choice.stop), BoxKind::Information);
}

void SettingsKeeper::CollectFields() {
    view_.StoreFields(settings_);
    settings_.SetString(Setting::Mode, InputModeName(view_.ChosenMode()));
    settings_.SetBool(Setting::HoldToRun, view_.HoldToRunChosen());
}

bool SettingsKeeper::SaveAll() {
    CollectFields();
    return settings_.Save();
}

std::string SettingsKeeper::NotSavedText() const {
    return "保存设置失败：" + services_.dataFolder.GetConfigPath();
}

bool SettingsKeeper::SaveIfChanged() {
    CollectFields();
    return settings_.SaveIfChanged();
}

}  // namespace klikzo
