// The main window as the session sees it: what it shows, asks and reads.
#include <algorithm>

#include "ui/forms/control_ids.h"
#include "ui/forms/main_window_texts.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"
#include "ui/main_window.h"
#include "ui/pages/key_page.h"
#include "ui/pages/macro_page.h"
#include "ui/pages/mouse_page.h"
#include "ui/pages/recording_page.h"
#include "ui/pages/run_options_dialog.h"
#include "ui/pages/sequence_page.h"
#include "ui/pages/text_input_dialog.h"

namespace klikzo::ui {

namespace {

// Carries out the session's requests on the window's controls and reads back what the user has
// entered there. The mode radios, status line, hotkey fields and profile list are reached by
// control id on the window itself, while fields that belong to a tab are passed on to its page in
// pages_. Questions run as modal dialogs owned by this window and hand back their answer. Control
// also flows the other way: showing a status or changing the mode calls into session_, so a
// session call can come back to the session before it returns.
constexpr int kProfileListWidth = 120;  // dialog units

// A kind without a case of its own gets the Information icon.
BoxIcon IconOf(BoxKind kind) {
    switch (kind) {
        case BoxKind::Warning:
            return BoxIcon::Warning;
        case BoxKind::Error:
            return BoxIcon::Error;
        case BoxKind::Question:
            return BoxIcon::Question;
        case BoxKind::RiskyQuestion:
            return BoxIcon::RiskyQuestion;
        default:
            return BoxIcon::Information;
    }
}

}  // namespace

// SetTimer needs a nonzero id for a window's timer, so the values move up by one: a SessionTimer
// of 0 becomes id 1. StartTimer and StopTimer both go through here and so name the same timer.
UINT_PTR TimerId(SessionTimer timer) { return static_cast<UINT_PTR>(timer) + 1; }

// The colour is stored before the text changes, so a repaint caused by either step below already
// finds the new one.
void MainWindow::ShowStatus(EngineStatus status, const std::string& text) {
    statusColour_ = StatusColour(status);
    SetItemText(Hwnd(), IDC_STATUS, text);
    // The frame behind the line is the window's; repaint both.
    InvalidateRect(Item(IDC_STATUS), nullptr, TRUE);
    session_.OnStatusShown(text);
}

bool MainWindow::ShowBox(const std::string& text, BoxKind kind) {
    return ShowMessageBox(Hwnd(), text, IconOf(kind));
}

// Any end other than OK gives nullopt, which lets the caller tell a cancelled question from an
// accepted empty line.
std::optional<std::string> MainWindow::AskForLine(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) {
    TextInputDialog dialog(caption, prompt, initial, Hwnd());
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.Text();
}

std::optional<RunOptionFields> MainWindow::ShowRunOptions(const RunOptionFields& shown,
                                                          const std::vector<std::string>& profiles) {
    RunOptionsDialog dialog(shown, profiles, Hwnd());
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.Fields();
}

void MainWindow::EnableStartButtons(bool enable) { pages_.EnableStartButtons(enable); }

void MainWindow::Minimise() { ShowWindow(Hwnd(), SW_MINIMIZE); }

// Restoring comes first, because SetForegroundWindow does not bring a minimised window back to its
// size.
void MainWindow::RestoreToFront() {
    ShowWindow(Hwnd(), SW_RESTORE);
    SetForegroundWindow(Hwnd());
}

void MainWindow::RefreshRecordingLists() { pages_.RefreshRecordingLists(); }

void MainWindow::SelectRecording(const std::string& name) { pages_.Rec().SelectByName(name); }

void MainWindow::ShowMacroSlot(int slot, const std::string& key, const std::string& recording) {
    pages_.Macro().SetSlot(slot, key, recording);
}

void MainWindow::ShowHotkeyFields(const std::string& start, const std::string& stop) {
    SetItemText(Hwnd(), IDC_START_HOTKEY, start);
    SetItemText(Hwnd(), IDC_STOP_HOTKEY, stop);
}

// ShowHint takes no arguments, so the pages must hold the new names before it rewrites the hint
// line.
void MainWindow::ShowHotkeyNames(const std::string& start, const std::string& stop) {
    pages_.SetHotkeyNames(start, stop);
    ShowHint();
}

// A mode other than Game or Post selects the Office radio, the same fallback that ChosenMode uses
// when reading.
void MainWindow::ShowMode(InputMode mode) {
    const int radio = mode == InputMode::Game   ? IDC_MODE_GAME
                      : mode == InputMode::Post ? IDC_MODE_POST
                                                : IDC_MODE_OFFICE;
    // Only the radios whose state changes: each change repaints.
    for (const int id : {IDC_MODE_OFFICE, IDC_MODE_GAME, IDC_MODE_POST}) {
        // Going from Office to Game clears Office and sets Game, while Post already matches and is
        // left alone.
        if (IsItemChecked(Hwnd(), id) != (id == radio)) SetItemChecked(Hwnd(), id, id == radio);
    }
    SetItemText(Hwnd(), IDC_MODE_DESCRIPTION, ModeDescription(mode));
}

void MainWindow::ShowPickedPoint(platform::Point point) { pages_.Mouse().ShowPoint(point); }

void MainWindow::AddSequenceStep(const SequenceStep& step) { pages_.Seq().AddStep(step); }

// Posting lets this call return to its caller before the close begins.
void MainWindow::EndProgram(int /*exitCode*/) {
    // The session keeps the code; the close runs as any close does.
    PostMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

bool MainWindow::HoldToRunChosen() const { return IsItemChecked(Hwnd(), IDC_HOLD_TO_RUN); }

void MainWindow::ShowHoldToRun(bool on) { SetItemChecked(Hwnd(), IDC_HOLD_TO_RUN, on); }

// With choices A, B, C and B chosen, entry 1 is selected; a name not in the list selects entry 0.
void MainWindow::ShowProfiles(const std::vector<std::string>& choices, const std::string& chosen) {
    ResetEntries(Hwnd(), IDC_PROFILE, ListKind::DropDown, choices);
    const auto at = std::find(choices.begin(), choices.end(), chosen);
    SelectEntry(Hwnd(), IDC_PROFILE, ListKind::DropDown,
                at == choices.end() ? 0 : static_cast<int>(at - choices.begin()));
    // The closed drop-down is narrow; its list shows the names whole.
    RECT list{0, 0, kProfileListWidth, 0};
    // Converts the rectangle in place from dialog units to pixels: with a horizontal base unit of
    // 8 pixels, right becomes 120 * 8 / 4 = 240.
    MapDialogRect(Hwnd(), &list);
    SendDlgItemMessageW(Hwnd(), IDC_PROFILE, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(list.right), 0);
}


void MainWindow::OnModeChanged() {
    SetItemText(Hwnd(), IDC_MODE_DESCRIPTION, ModeDescription(ChosenMode()));
    session_.OnModeChanged();
}

// CurrentTab must be a valid index into Tabs(), whose order has to match the tabs on screen.
PageId MainWindow::CurrentPage() const { return Tabs()[static_cast<size_t>(CurrentTab())].page; }

InputMode MainWindow::ChosenMode() const {
    if (IsItemChecked(Hwnd(), IDC_MODE_GAME)) return InputMode::Game;
    if (IsItemChecked(Hwnd(), IDC_MODE_POST)) return InputMode::Post;
    return InputMode::Office;
}

MouseFields MainWindow::ReadMouseFields() const { return pages_.Mouse().ReadFields(); }
KeyFields MainWindow::ReadKeyFields() const { return pages_.Key().ReadFields(); }
RecordingFields MainWindow::ReadRecordingFields() const { return pages_.Rec().ReadFields(); }
MacroSlotFields MainWindow::ReadMacroSlots() const { return pages_.Macro().ReadSlots(); }
Sequence MainWindow::ReadSequence() const { return pages_.Seq().ReadSequence(); }

HotkeyFields MainWindow::ReadHotkeyFields() const {
    return {ItemText(Hwnd(), IDC_START_HOTKEY), ItemText(Hwnd(), IDC_STOP_HOTKEY)};
}

void MainWindow::StoreFields(ConfigDocument& settings) { pages_.StoreFields(settings); }

void MainWindow::ShowFields(const ConfigDocument& settings) { pages_.ShowFields(settings); }

// Starting a timer that is already running replaces it, so the wait begins again with the new
// interval. With no callback given, ticks reach the window as WM_TIMER messages.
void MainWindow::StartTimer(SessionTimer timer, unsigned ms) {
    SetTimer(Hwnd(), TimerId(timer), ms, nullptr);
}

// KillTimer does not remove a WM_TIMER already in the queue, so one last tick can still arrive
// after this.
void MainWindow::StopTimer(SessionTimer timer) { KillTimer(Hwnd(), TimerId(timer)); }

}  // namespace klikzo::ui
