/*
 * Lets the user edit a copy of the run options in a modal dialog. OnInitDialog fills the controls
 * from fields_, and EnableFields greys those whose check box is off. On OK, Read collects the
 * controls into a new set, which replaces fields_ only once JudgeRunOptions finds no problem;
 * until then fields_ keeps the values it was given.
 */
#include "ui/pages/run_options_dialog.h"

#include <algorithm>
#include <utility>

#include "session/rules/run_option_rules.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"

namespace klikzo::ui {

namespace {

// The repeat drop-down's entries and what the settings keep for each, in the same order.
const char* const kRepeatTexts[] = {"一次", "每天", "工作日（周一至周五）"};
const char* const kRepeatValues[] = {"once", "daily", "weekdays"};
// Always entry 0 of the profile list, standing for an empty scheduleProfile both when filling and
// when reading.
constexpr char kCurrentPage[] = "当前页面";

// Finds the control to focus for a field that was refused. The return after the switch covers a
// value outside the listed ones.
int FieldId(RunOptionField field) {
    switch (field) {
        case RunOptionField::MouseMovePx:
            return IDC_OPT_MOUSE_PX;
        case RunOptionField::TimeLimit:
            return IDC_OPT_TIME_LIMIT;
        case RunOptionField::StartDelay:
            return IDC_OPT_START_DELAY;
        case RunOptionField::ScheduleTime:
            return IDC_OPT_SCHEDULE_TIME;
    }
    return IDC_OPT_TIME_LIMIT;
}

}  // namespace

RunOptionsDialog::RunOptionsDialog(RunOptionFields fields, std::vector<std::string> profiles, HWND parent)
    : Dialog(RunOptionsDialogForm()), fields_(std::move(fields)), profiles_(std::move(profiles)), parent_(parent) {}

INT_PTR RunOptionsDialog::DoModal() {
    // A dialog's owner should be a top-level window, so a parent that is a child is traded for its
    // root. Without a parent the dialog has no owner.
    HWND owner = parent_ ? GetAncestor(parent_, GA_ROOT) : nullptr;
    return Dialog::DoModal(owner);
}

bool RunOptionsDialog::OnInitDialog() {
    HWND dialog = Hwnd();
    SetItemChecked(dialog, IDC_OPT_MOUSE_STOP, fields_.stopOnMouseMove);
    SetItemText(dialog, IDC_OPT_MOUSE_PX, fields_.stopOnMouseMovePx);
    SetItemText(dialog, IDC_OPT_TIME_LIMIT, fields_.timeLimit);
    SetItemText(dialog, IDC_OPT_START_DELAY, fields_.startDelay);
    SetItemChecked(dialog, IDC_OPT_SCHEDULE, fields_.scheduleOn);
    SetItemText(dialog, IDC_OPT_SCHEDULE_TIME, fields_.scheduleTime);
    ResetEntries(dialog, IDC_OPT_SCHEDULE_REPEAT, ListKind::DropDown,
                 {std::begin(kRepeatTexts), std::end(kRepeatTexts)});
    // A stored text that matches none of the values leaves 0, so it shows as "once"; "weekdays"
    // gives 2.
    int repeat = 0;
    for (int i = 0; i < 3; ++i) {
        if (fields_.scheduleRepeat == kRepeatValues[i]) repeat = i;
    }
    SelectEntry(dialog, IDC_OPT_SCHEDULE_REPEAT, ListKind::DropDown, repeat);
    // A profile the settings name that is gone still shows, so that 确定 does not drop it unseen.
    std::vector<std::string> starts{kCurrentPage};
    starts.insert(starts.end(), profiles_.begin(), profiles_.end());
    if (!fields_.scheduleProfile.empty() &&
        std::find(profiles_.begin(), profiles_.end(), fields_.scheduleProfile) == profiles_.end()) {
        starts.push_back(fields_.scheduleProfile);
    }
    ResetEntries(dialog, IDC_OPT_SCHEDULE_PROFILE, ListKind::DropDown, starts);
    // The search skips entry 0, so a profile that happens to bear the same text as kCurrentPage is
    // still found at its own place. With profiles A and B and B stored, the list is current page,
    // A, B and entry 2 is selected; an empty name not found falls to 0.
    const auto chosen = std::find(starts.begin() + 1, starts.end(), fields_.scheduleProfile);
    SelectEntry(dialog, IDC_OPT_SCHEDULE_PROFILE, ListKind::DropDown,
                chosen == starts.end() ? 0 : static_cast<int>(chosen - starts.begin()));
    SetItemChecked(dialog, IDC_OPT_TRAY, fields_.minimiseToTray);
    // Must follow the check boxes being set, since it reads their state from the controls.
    EnableFields();
    SetFocus(Item(IDC_OPT_MOUSE_STOP));
    return false;  // the focus is set
}

// Changes only whether the fields can be used. Their contents stay, and Read takes them even when
// greyed, so switching the schedule off does not lose its time or profile.
void RunOptionsDialog::EnableFields() {
    const bool mouse = IsItemChecked(Hwnd(), IDC_OPT_MOUSE_STOP);
    const bool schedule = IsItemChecked(Hwnd(), IDC_OPT_SCHEDULE);
    EnableItem(Hwnd(), IDC_OPT_MOUSE_PX, mouse);
    EnableItem(Hwnd(), IDC_OPT_SCHEDULE_TIME, schedule);
    EnableItem(Hwnd(), IDC_OPT_SCHEDULE_REPEAT, schedule);
    EnableItem(Hwnd(), IDC_OPT_SCHEDULE_PROFILE, schedule);
}

void RunOptionsDialog::OnCommand(int id, int code) {
    if ((id == IDC_OPT_MOUSE_STOP || id == IDC_OPT_SCHEDULE) && code == BN_CLICKED) EnableFields();
}

RunOptionFields RunOptionsDialog::Read() const {
    HWND dialog = Hwnd();
    RunOptionFields fields;
    fields.stopOnMouseMove = IsItemChecked(dialog, IDC_OPT_MOUSE_STOP);
    fields.stopOnMouseMovePx = ItemText(dialog, IDC_OPT_MOUSE_PX);
    fields.timeLimit = ItemText(dialog, IDC_OPT_TIME_LIMIT);
    fields.startDelay = ItemText(dialog, IDC_OPT_START_DELAY);
    fields.scheduleOn = IsItemChecked(dialog, IDC_OPT_SCHEDULE);
    fields.scheduleTime = ItemText(dialog, IDC_OPT_SCHEDULE_TIME);
    const int repeat = SelectedEntry(dialog, IDC_OPT_SCHEDULE_REPEAT, ListKind::DropDown);
    // No selection, or an index beyond the three values, counts as "once" and keeps the array
    // access in range.
    fields.scheduleRepeat = kRepeatValues[repeat >= 0 && repeat < 3 ? repeat : 0];
    const int start = SelectedEntry(dialog, IDC_OPT_SCHEDULE_PROFILE, ListKind::DropDown);
    // Both entry 0 and no selection give an empty name. Other names come from the list itself, so
    // a profile kept there although it is gone is read back unchanged.
    fields.scheduleProfile =
        start > 0 ? EntryText(dialog, IDC_OPT_SCHEDULE_PROFILE, ListKind::DropDown, start) : std::string();
    fields.minimiseToTray = IsItemChecked(dialog, IDC_OPT_TRAY);
    return fields;
}

void RunOptionsDialog::OnOK() {
    const RunOptionFields fields = Read();
    // Returning without EndDialog keeps the dialog open with everything typed, so only the refused
    // field needs correcting.
    if (const auto problem = JudgeRunOptions(fields)) {
        ShowMessageBox(Hwnd(), problem->text, BoxIcon::Warning);
        HWND field = Item(FieldId(problem->field));
        // With TRUE the message takes a window handle. Unlike a bare SetFocus, it also keeps the
        // dialog's default button right and selects the text of an edit field.
        SendMessageW(Hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
        return;
    }
    fields_ = fields;
    EndDialog(IDOK);
}

}  // namespace klikzo::ui
