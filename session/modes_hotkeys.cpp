// The mode radios, the hotkey fields and the settings as a whole.
#include "session/rules/hotkey_rules.h"
#include "session/session.h"
#include "storage/key_names.h"

namespace klikzo {

void Session::OnModeChanged() { settings.SetString(Setting::Mode, view_.ChosenMode()); }

// Reads the names back from the window and judges nothing itself; OnSaveHotkeys checks them before
// calling this.
void Session::ApplyHotkeys() {
    const HotkeyFields fields = view_.ReadHotkeyFields();
    hookHub.SetHotkeys(static_cast<std::uint32_t>(name_to_vk(fields.start)),
                       static_cast<std::uint32_t>(name_to_vk(fields.stop)));
}

// A refused pair returns before anything is stored, so the settings and the hotkeys in force stay
// unchanged.
void Session::OnSaveHotkeys() {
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
    // Has to come before ApplyHotkeys, which reads these fields again: otherwise the hooks would
    // be set from the text as typed, not from the checked names.
    view_.ShowHotkeyFields(choice.start, choice.stop);
    settings.SetString(Setting::HotkeyStart, choice.start);
    settings.SetString(Setting::HotkeyStop, choice.stop);
    ApplyHotkeys();
    SaveAllSettings();
    view_.ShowMessage(HotkeysSavedText(choice.start, choice.stop), BoxKind::Information);
}

// Both save methods go through here, so what is saved is what the window shows at that moment.
void Session::CollectSettings() {
    view_.StoreFields(settings);
    settings.SetString(Setting::Mode, view_.ChosenMode());
}

bool Session::SaveAllSettings() {
    CollectSettings();
    return settings.Save();
}

bool Session::SaveChangedSettings() {
    CollectSettings();
    return settings.SaveIfChanged();
}

}  // namespace klikzo
