// The parts of the main window outside the pages that the user sets or reads
// directly: the mode radios, the hotkey fields and the status line.
#include "storage/key_names.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/main_window_texts.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"
#include "ui/main_window.h"
#include "ui/pages/page_base.h"
#include "ui/rules/hotkey_rules.h"

namespace klikzo::ui {

// Reads the mode from the radios themselves, not from the settings. Only game and post are tested,
// so "office" is also the answer when no radio is ticked.
std::string CTapomatDlg::CurrentMode() const {
    if (IsItemChecked(Hwnd(), IDC_MODE_GAME)) return "game";
    if (IsItemChecked(Hwnd(), IDC_MODE_POST)) return "post";
    return "office";
}

// Changes the settings object and the description only. Nothing is saved here; the mode goes out
// with the next SaveAllSettings or SaveChangedSettings.
void CTapomatDlg::OnModeChanged() {
    const std::string mode = CurrentMode();
    settings.SetString("mode", mode);
    SetItemText(Hwnd(), IDC_MODE_DESCRIPTION, ModeDescription(mode));
}

// Takes the key names from the two fields, not from the settings, so the fields must already hold
// the final names when this is called.
void CTapomatDlg::ApplyHotkeys() {
    hookHub.SetHotkeys(static_cast<std::uint32_t>(name_to_vk(ItemText(Hwnd(), IDC_START_HOTKEY))),
                       static_cast<std::uint32_t>(name_to_vk(ItemText(Hwnd(), IDC_STOP_HOTKEY))));
}

void CTapomatDlg::OnSaveHotkeys() {
    const HotkeyChoice choice = CheckHotkeys(ItemText(Hwnd(), IDC_START_HOTKEY), ItemText(Hwnd(), IDC_STOP_HOTKEY));
    // Both refusals return before a field, a setting or the hook is touched, so the hotkeys in
    // force stay as they were.
    if (choice.verdict == HotkeyChoice::Verdict::NotAKey) {
        ShowMessageBox(Hwnd(), kHotkeyNotAKey, BoxIcon::Warning);
        return;
    }
    if (choice.verdict == HotkeyChoice::Verdict::Same) {
        ShowMessageBox(Hwnd(), kHotkeySame, BoxIcon::Warning);
        return;
    }
    // The names from the check replace what was in the fields first, because ApplyHotkeys reads
    // them back from there.
    SetItemText(Hwnd(), IDC_START_HOTKEY, choice.start);
    SetItemText(Hwnd(), IDC_STOP_HOTKEY, choice.stop);
    settings.SetString("hotkey_start", choice.start);
    settings.SetString("hotkey_stop", choice.stop);
    ApplyHotkeys();
    SaveAllSettings();
    ShowMessageBox(Hwnd(), HotkeysSavedText(choice.start, choice.stop), BoxIcon::Information);
}

void CTapomatDlg::SetStatus(int code, const std::string& text) {
    // Set before the text and the repaint, so that a paint caused by either finds the new colour.
    statusColour_ = StatusColour(code);
    SetItemText(Hwnd(), IDC_STATUS, text);
    // The frame behind the line is the window's; repaint both.
    InvalidateRect(Item(IDC_STATUS), nullptr, TRUE);
}

void CTapomatDlg::UpdateStartButtons() {
    const bool busy = jobActive || isRecording;
    // The order must match that of pages_: button i is looked up inside page i.
    const int startButtons[3] = {IDC_MOUSE_START, IDC_KEY_START, IDC_REC_START};
    for (size_t i = 0; i < 3; ++i) {
        if (pages_[i] && pages_[i]->Hwnd()) EnableItem(pages_[i]->Hwnd(), startButtons[i], !busy);
    }
}

void CTapomatDlg::CollectSettings() {
    // A page without a window is skipped, as it has no controls to read; its stored values stay.
    for (auto& page : pages_) {
        if (page && page->Hwnd()) page->SaveToSettings();
    }
    settings.SetString("mode", CurrentMode());
}

bool CTapomatDlg::SaveAllSettings() {
    CollectSettings();
    return settings.Save();
}

bool CTapomatDlg::SaveChangedSettings() {
    CollectSettings();
    return settings.SaveIfChanged();
}

}  // namespace klikzo::ui
