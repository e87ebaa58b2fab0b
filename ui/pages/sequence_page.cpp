/*
 * Keeps the steps of a click sequence in memory and mirrors them in a list with one row per step.
 * steps_ is what counts: every edit changes it first and then calls ShowSteps, which rebuilds the
 * rows and sets the selection, so a row number is also an index into steps_. The buttons, a
 * double-click and keys pressed in the list lead to the same few edit methods, which take their
 * target from the list's selection. Start, stop and picking are handed to the session.
 */
#include "ui/pages/sequence_page.h"

#include <commctrl.h>

#include <utility>

#include "platform/utf.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/forms/sequence_rows.h"
#include "ui/framework/controls.h"
#include "ui/pages/step_dialog.h"

namespace klikzo::ui {

namespace {

// In dialog units, so that the columns scale with the page.
constexpr int kColumnWidths[] = {26, 60, 52, 26, 36, 24};

}  // namespace

SequencePage::SequencePage(Session& session) : Page(SeqPageForm(), session) {}

// The steps are not bound to a control, so loading and saving treat them separately below. The
// table is built on the first call and lives on, so the returned reference stays valid.
const std::vector<FieldBinding>& SequencePage::Bindings() const {
    static const std::vector<FieldBinding> bindings = {
        {Setting::SeqLoop, IDC_SEQ_LOOP, FieldBinding::Kind::Text},
        {Setting::SeqGap, IDC_SEQ_GAP, FieldBinding::Kind::Text},
        {Setting::SeqJitter, IDC_SEQ_JITTER, FieldBinding::Kind::Text},
    };
    return bindings;
}

bool SequencePage::OnInitDialog() {
    Page::OnInitDialog();
    HWND list = Item(IDC_SEQ_LIST);
    if (!list) return true;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const auto& columns = SequenceColumns();
    // kColumnWidths is indexed without a check: SequenceColumns may not return more than its six
    // entries.
    for (size_t i = 0; i < columns.size(); ++i) {
        // MapDialogRect converts the rectangle in place from dialog units to pixels, so the width
        // goes in and comes out as its right edge.
        RECT width{0, 0, kColumnWidths[i], 0};
        MapDialogRect(Hwnd(), &width);
        std::wstring caption = platform::Utf8ToWide(columns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = i == 1 || i == 2 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        column.cx = width.right;
        column.pszText = caption.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return true;
}

// The first step is chosen when there is one; -1 leaves an empty list without a selection.
void SequencePage::LoadFromSettings(const ConfigDocument& settings) {
    Page::LoadFromSettings(settings);
    steps_ = settings.GetSequence().steps;
    ShowSteps(steps_.empty() ? -1 : 0);
}

void SequencePage::SaveToSettings(ConfigDocument& settings) const {
    Page::SaveToSettings(settings);
    settings.SetSequence(steps_);
}

// Takes the steps from memory but the three texts straight from their boxes, as typed and without
// judging them, so unsaved changes count.
Sequence SequencePage::ReadSequence() const {
    Sequence sequence;
    sequence.steps = steps_;
    sequence.loop = ItemText(Hwnd(), IDC_SEQ_LOOP);
    sequence.gap = ItemText(Hwnd(), IDC_SEQ_GAP);
    sequence.jitter = ItemText(Hwnd(), IDC_SEQ_JITTER);
    return sequence;
}

void SequencePage::AddStep(const SequenceStep& step) {
    steps_.push_back(step);
    ShowSteps(static_cast<int>(steps_.size()) - 1);
}

void SequencePage::ShowSteps(int chosen) {
    HWND list = Item(IDC_SEQ_LIST);
    if (!list) return;
    // Painting is held back while the rows are rebuilt, which avoids flicker. It must be switched
    // on again below, or the list would stay frozen.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < steps_.size(); ++i) {
        const auto row = SequenceRow(i, steps_[i]);
        for (size_t column = 0; column < row.size(); ++column) {
            std::wstring text = platform::Utf8ToWide(row[column]);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            item.iSubItem = static_cast<int>(column);
            item.pszText = text.data();
            // Column 0 has to come first: it inserts the row, and the later columns can only set
            // text on a row that exists.
            SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        }
    }
    // Deleting all rows dropped the old selection, so a number outside the list simply leaves
    // none.
    if (chosen >= 0 && chosen < static_cast<int>(steps_.size())) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(&state));
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(chosen), FALSE);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Starting the search at -1 includes row 0; the message itself answers -1 when nothing is
// selected.
int SequencePage::Chosen() const {
    HWND list = Item(IDC_SEQ_LIST);
    if (!list) return -1;
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// A given kind makes a new step even with nothing selected; without one a selected row is
// required. The dialog works on a copy, so a cancel changes nothing.
void SequencePage::Edit(std::optional<StepKind> kind) {
    const int chosen = Chosen();
    if (!kind && chosen < 0) return;
    SequenceStep step;
    if (kind) {
        step.kind = *kind;
        if (*kind == StepKind::Key) step.action = "ENTER";
    } else {
        step = steps_[static_cast<size_t>(chosen)];
    }
    StepDialog dialog(step, Hwnd());
    bool confirmed = false;
    // The lambda hands the answer out through `confirmed`. The row number was read before the
    // dialog and is used after it, so steps_ must not lose rows meanwhile.
    session_.WhileDialogOpen([&] { confirmed = dialog.DoModal() == IDOK; });
    if (!confirmed) return;
    if (kind) {
        AddStep(dialog.Step());
    } else {
        steps_[static_cast<size_t>(chosen)] = dialog.Step();
        ShowSteps(chosen);
    }
}

void SequencePage::Copy() {
    const int chosen = Chosen();
    if (chosen < 0) return;
    // The copy goes right behind its original and becomes the selection: copying row 1 of 0 to 2
    // puts it at 2 and pushes the old row 2 to 3.
    steps_.insert(steps_.begin() + chosen + 1, steps_[static_cast<size_t>(chosen)]);
    ShowSteps(chosen + 1);
}

void SequencePage::Move(int by) {
    const int chosen = Chosen();
    const int to = chosen + by;
    // `chosen` needs its own test: with nothing selected, -1 + 1 gives 0, which would pass for a
    // valid target.
    if (chosen < 0 || to < 0 || to >= static_cast<int>(steps_.size())) return;
    std::swap(steps_[static_cast<size_t>(chosen)], steps_[static_cast<size_t>(to)]);
    ShowSteps(to);
}

void SequencePage::Delete() {
    const int chosen = Chosen();
    if (chosen < 0) return;
    steps_.erase(steps_.begin() + chosen);
    // The next step has moved into the freed row and is chosen. After deleting the last of three,
    // row 2 no longer exists and 1 is chosen; after the only one, 0 - 1 gives -1, no selection.
    ShowSteps(chosen < static_cast<int>(steps_.size()) ? chosen : chosen - 1);
}

void SequencePage::Clear() {
    // An empty list is left alone without asking.
    if (steps_.empty() || !session_.Ask("确定要清空全部 " + std::to_string(steps_.size()) + " 个步骤吗？")) return;
    steps_.clear();
    ShowSteps(-1);
}

void SequencePage::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    switch (id) {
        case IDC_SEQ_START: session_.RequestStart(PageId::Sequence); break;
        case IDC_SEQ_STOP: session_.RequestStop(); break;
        case IDC_SEQ_PICK: session_.PickSteps(); break;
        case IDC_SEQ_ADD_KEY: Edit(StepKind::Key); break;
        case IDC_SEQ_ADD_TEXT: Edit(StepKind::Text); break;
        case IDC_SEQ_EDIT: Edit(std::nullopt); break;
        case IDC_SEQ_COPY: Copy(); break;
        case IDC_SEQ_UP: Move(-1); break;
        case IDC_SEQ_DOWN: Move(1); break;
        case IDC_SEQ_DELETE: Delete(); break;
        case IDC_SEQ_CLEAR: Clear(); break;
        default: break;
    }
}

bool SequencePage::OnNotify(const NMHDR& header, LRESULT& result) {
    // A double-click on the empty part of the list also arrives here; Edit then returns at once if
    // no row is selected.
    if (header.idFrom != static_cast<UINT_PTR>(IDC_SEQ_LIST) || header.code != NM_DBLCLK) return false;
    Edit(std::nullopt);
    result = 0;
    return true;
}

// In the list: Enter edits the chosen step, Delete deletes it, Alt+↑/↓ move it.
bool SequencePage::PreTranslateMessage(MSG& msg) {
    // Only keys meant for the list itself are taken, so Enter and Delete keep their usual effect
    // in the number boxes.
    if (msg.hwnd != Item(IDC_SEQ_LIST)) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
        Edit(std::nullopt);
        return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_DELETE) {
        Delete();
        return true;
    }
    // With Alt held, the arrows arrive as WM_SYSKEYDOWN; plain arrows are left to the list, which
    // moves its selection.
    if (msg.message == WM_SYSKEYDOWN && (msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        Move(msg.wParam == VK_UP ? -1 : 1);
        return true;
    }
    return false;
}

}  // namespace klikzo::ui
