// The main window as the session sees it: what it shows, asks and reads.
#include "ui/forms/control_ids.h"
#include "ui/forms/main_window_texts.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"
#include "ui/main_window.h"
#include "ui/pages/page_key.h"
#include "ui/pages/page_macro.h"
#include "ui/pages/page_mouse.h"
#include "ui/pages/page_rec.h"
#include "ui/pages/text_input_dialog.h"

namespace klikzo::ui {

namespace {

BoxIcon IconOf(BoxKind kind) {
    switch (kind) {
        case BoxKind::Warning: return BoxIcon::Warning;
        case BoxKind::Error: return BoxIcon::Error;
        case BoxKind::Question: return BoxIcon::Question;
        default: return BoxIcon::Information;
    }
}

}  // namespace

UINT_PTR TimerId(SessionTimer timer) { return static_cast<UINT_PTR>(timer) + 1; }

void CTapomatDlg::ShowStatus(int code, const std::string& text) {
    statusColour_ = StatusColour(code);
    SetItemText(Hwnd(), IDC_STATUS, text);
    // The frame behind the line is the window's; repaint both.
    InvalidateRect(Item(IDC_STATUS), nullptr, TRUE);
}

bool CTapomatDlg::ShowMessage(const std::string& text, BoxKind kind) {
    return ShowMessageBox(Hwnd(), text, IconOf(kind));
}

std::optional<std::string> CTapomatDlg::AskForText(const std::string& caption, const std::string& prompt,
                                                   const std::string& initial) {
    CTextInputDlg dialog(caption, prompt, initial, Hwnd());
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.m_text;
}

void CTapomatDlg::EnableStartButtons(bool enable) {
    const int startButtons[3] = {IDC_MOUSE_START, IDC_KEY_START, IDC_REC_START};
    for (size_t i = 0; i < 3; ++i) {
        if (pages_[i] && pages_[i]->Hwnd()) EnableItem(pages_[i]->Hwnd(), startButtons[i], enable);
    }
}

void CTapomatDlg::Minimise() { ShowWindow(Hwnd(), SW_MINIMIZE); }

void CTapomatDlg::RestoreToFront() {
    ShowWindow(Hwnd(), SW_RESTORE);
    SetForegroundWindow(Hwnd());
}

void CTapomatDlg::RefreshRecordingLists() {
    if (RecPage()) RecPage()->RefreshList();
    if (MacroPage()) MacroPage()->RefreshFileChoices();
}

void CTapomatDlg::SelectRecording(const std::string& name) {
    if (RecPage()) RecPage()->SelectByName(name);
}

void CTapomatDlg::ShowMacroSlot(int slot, const std::string& key, const std::string& recording) {
    if (MacroPage()) MacroPage()->SetSlot(slot, key, recording);
}

void CTapomatDlg::ShowHotkeyFields(const std::string& start, const std::string& stop) {
    SetItemText(Hwnd(), IDC_START_HOTKEY, start);
    SetItemText(Hwnd(), IDC_STOP_HOTKEY, stop);
}

void CTapomatDlg::ShowMode(const std::string& mode) {
    const int radio = mode == "game" ? IDC_MODE_GAME : mode == "post" ? IDC_MODE_POST : IDC_MODE_OFFICE;
    CheckRadioButton(Hwnd(), IDC_MODE_OFFICE, IDC_MODE_POST, radio);
    SetItemText(Hwnd(), IDC_MODE_DESCRIPTION, ModeDescription(mode));
}

void CTapomatDlg::OnModeChanged() {
    SetItemText(Hwnd(), IDC_MODE_DESCRIPTION, ModeDescription(ChosenMode()));
    session_.OnModeChanged();
}

std::string CTapomatDlg::CurrentPage() const { return Tabs()[static_cast<size_t>(CurrentTab())].pageName; }

std::string CTapomatDlg::ChosenMode() const {
    if (IsItemChecked(Hwnd(), IDC_MODE_GAME)) return "game";
    if (IsItemChecked(Hwnd(), IDC_MODE_POST)) return "post";
    return "office";
}

MouseFields CTapomatDlg::ReadMouseFields() const { return MousePage() ? MousePage()->ReadFields() : MouseFields{}; }
KeyFields CTapomatDlg::ReadKeyFields() const { return KeyPage() ? KeyPage()->ReadFields() : KeyFields{}; }
RecordingFields CTapomatDlg::ReadRecordingFields() const {
    return RecPage() ? RecPage()->ReadFields() : RecordingFields{};
}
MacroSlotFields CTapomatDlg::ReadMacroSlots() const { return MacroPage() ? MacroPage()->ReadSlots() : MacroSlotFields{}; }

HotkeyFields CTapomatDlg::ReadHotkeyFields() const {
    return {ItemText(Hwnd(), IDC_START_HOTKEY), ItemText(Hwnd(), IDC_STOP_HOTKEY)};
}

void CTapomatDlg::StoreFields(ConfigDocument& settings) {
    for (auto& page : pages_) {
        if (page && page->Hwnd()) page->SaveToSettings(settings);
    }
}

void CTapomatDlg::ShowFields(const ConfigDocument& settings) {
    for (auto& page : pages_) {
        if (page && page->Hwnd()) page->LoadFromSettings(settings);
    }
}

void CTapomatDlg::StartTimer(SessionTimer timer, unsigned ms) { SetTimer(Hwnd(), TimerId(timer), ms, nullptr); }

void CTapomatDlg::StopTimer(SessionTimer timer) { KillTimer(Hwnd(), TimerId(timer)); }

}  // namespace klikzo::ui
