/*
 * Edits a copy of one sequence step. The fields are filled from step_, and only those the chosen
 * kind uses are enabled, again after each change of the kind or of the at-pointer box. OnOK builds
 * a separate step from the fields and stores it in step_ only when every check has passed, so a
 * cancel or a refused entry leaves step_ as the caller gave it. Key presses in the key field are
 * turned into key names before the edit box can handle them.
 */
#include "ui/pages/step_dialog.h"

#include <utility>

#include "model/key_names.h"
#include "model/mouse_actions.h"
#include "session/rules/extras_rules.h"
#include "session/rules/run_rules.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/forms/sequence_rows.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"

namespace klikzo::ui {

namespace {

// Ties a number box to its label in warnings and to the step member it fills. Filling and reading
// both walk kNumbers, so its order also decides which of several bad numbers is reported.
struct NumberField {
    int id;
    const char* label;
    std::uint32_t SequenceStep::*member;
};

constexpr NumberField kNumbers[] = {
    {IDC_STEP_HOLD, "按住", &SequenceStep::holdMs},
    {IDC_STEP_WAIT, "之后等待", &SequenceStep::waitMs},
    {IDC_STEP_REPEAT, "次数", &SequenceStep::repeat},
};

// The indexes must agree with the order of StepKindNames and with the enum values that
// OnInitDialog casts to an index. Anything but 1 and 2, including -1 for no selection, counts as
// Mouse.
StepKind ChosenKindOf(int index) {
    return index == 1 ? StepKind::Key : index == 2 ? StepKind::Text : StepKind::Mouse;
}

}  // namespace

StepDialog::StepDialog(SequenceStep step, HWND parent)
    : Dialog(StepDialogForm()), step_(std::move(step)), parent_(parent) {}

INT_PTR StepDialog::DoModal() {
    // Climbs from the page to its top-level window; without a parent the dialog has no owner.
    HWND owner = parent_ ? GetAncestor(parent_, GA_ROOT) : nullptr;
    return Dialog::DoModal(owner);
}

bool StepDialog::OnInitDialog() {
    HWND dialog = Hwnd();
    const auto& kinds = StepKindNames();
    ResetEntries(dialog, IDC_STEP_KIND, ListKind::DropDown, {kinds.begin(), kinds.end()});
    SelectEntry(dialog, IDC_STEP_KIND, ListKind::DropDown, static_cast<int>(step_.kind));
    const auto& actions = MouseActionNames();
    ResetEntries(dialog, IDC_STEP_ACTION, ListKind::DropDown, actions);
    // An action that is not in the list, or a step of another kind, falls back to the first entry.
    int action = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (step_.kind == StepKind::Mouse && actions[i] == step_.action) action = static_cast<int>(i);
    }
    SelectEntry(dialog, IDC_STEP_ACTION, ListKind::DropDown, action);
    SetItemText(dialog, IDC_STEP_KEY, step_.kind == StepKind::Key ? step_.action : std::string());
    SetItemText(dialog, IDC_STEP_TEXT, step_.text);
    // A step without a point acts at the pointer: the box is ticked and both coordinates stay
    // empty.
    SetItemChecked(dialog, IDC_STEP_AT_POINTER, !step_.point);
    SetItemText(dialog, IDC_STEP_X, step_.point ? std::to_string(step_.point->x) : std::string());
    SetItemText(dialog, IDC_STEP_Y, step_.point ? std::to_string(step_.point->y) : std::string());
    for (const NumberField& n : kNumbers) SetItemText(dialog, n.id, std::to_string(step_.*n.member));
    // Has to follow the filling above, because it reads the kind and the tick from the controls
    // and not from step_.
    EnableFields();
    const int first = step_.kind == StepKind::Key ? IDC_STEP_KEY : step_.kind == StepKind::Text ? IDC_STEP_TEXT
                                                                                               : IDC_STEP_ACTION;
    SetFocus(Item(first));
    return false;  // the focus is set
}

StepKind StepDialog::ChosenKind() const {
    return ChosenKindOf(SelectedEntry(Hwnd(), IDC_STEP_KIND, ListKind::DropDown));
}

void StepDialog::EnableFields() {
    const StepKind kind = ChosenKind();
    const bool mouse = kind == StepKind::Mouse;
    // Coordinates need both a mouse step and an unticked at-pointer box.
    const bool atPoint = mouse && !IsItemChecked(Hwnd(), IDC_STEP_AT_POINTER);
    EnableItem(Hwnd(), IDC_STEP_ACTION, mouse);
    EnableItem(Hwnd(), IDC_STEP_AT_POINTER, mouse);
    EnableItem(Hwnd(), IDC_STEP_X, atPoint);
    EnableItem(Hwnd(), IDC_STEP_Y, atPoint);
    EnableItem(Hwnd(), IDC_STEP_KEY, kind == StepKind::Key);
    EnableItem(Hwnd(), IDC_STEP_TEXT, kind == StepKind::Text);
}

void StepDialog::OnCommand(int id, int code) {
    if ((id == IDC_STEP_KIND && code == CBN_SELCHANGE) || (id == IDC_STEP_AT_POINTER && code == BN_CLICKED)) {
        EnableFields();
    }
}

// What is typed is judged as the step's numbers must be; the start judges the rest.
void StepDialog::OnOK() {
    HWND dialog = Hwnd();
    // Starting from the old step keeps what the dialog does not show, such as pickedWindow.
    // Action, text and point are then emptied, so that a key step changed to a text step does not
    // carry its old key along.
    SequenceStep step = step_;
    step.kind = ChosenKind();
    step.action.clear();
    step.text.clear();
    step.point.reset();
    if (step.kind == StepKind::Mouse) {
        step.action = EntryText(dialog, IDC_STEP_ACTION, ListKind::DropDown,
                                SelectedEntry(dialog, IDC_STEP_ACTION, ListKind::DropDown));
        if (!IsItemChecked(dialog, IDC_STEP_AT_POINTER)) {
            const auto x = ParseCoordinate(ItemText(dialog, IDC_STEP_X));
            const auto y = ParseCoordinate(ItemText(dialog, IDC_STEP_Y));
            // One unreadable coordinate refuses both. Returning before EndDialog keeps the dialog
            // open with the entries as typed.
            if (!x || !y) {
                ShowMessageBox(dialog, kPointNotNumbers, BoxIcon::Warning);
                return;
            }
            step.point = platform::Point{*x, *y};
        } else {
            // Without a point there is no place that a picked window could belong to.
            step.pickedWindow = 0;
        }
    } else if (step.kind == StepKind::Key) {
        step.action = ItemText(dialog, IDC_STEP_KEY);
    } else {
        step.text = ItemText(dialog, IDC_STEP_TEXT);
    }
    for (const NumberField& n : kNumbers) {
        const auto value = ParseWholeNumber(ItemText(dialog, n.id));
        if (!value) {
            ShowMessageBox(dialog, NotAWholeNumberText(n.label), BoxIcon::Warning);
            return;
        }
        step.*n.member = *value;
    }
    // A point moved by hand is no longer where the window was picked.
    if (step.point != step_.point) step.pickedWindow = 0;
    step_ = step;
    EndDialog(IDOK);
}

// Key-downs in the key field name the key, as on the key page.
bool StepDialog::PreTranslateMessage(MSG& msg) {
    // WM_SYSKEYDOWN is included because F10 and keys pressed with Alt arrive that way.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    HWND field = Item(IDC_STEP_KEY);
    if (!field || msg.hwnd != field) return false;
    // Enter is a key to name here; 确定 confirms.
    if (msg.wParam == VK_TAB || msg.wParam == VK_ESCAPE ||
        (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4)) {
        // These keep their meaning in a dialog: Tab moves on, Esc cancels, Alt+F4 closes. F4
        // without Alt comes as WM_KEYDOWN and is named like other keys.
        return false;
    }
    const std::string name = KeyNameOrEmpty(static_cast<int>(msg.wParam));
    // A key without a name leaves the field as it was, but is still consumed.
    if (!name.empty()) SetWindowTextUtf8(field, name);
    return true;
}

}  // namespace klikzo::ui
