/*
 * Shows one recording as a table of events and edits it. The events, the selection and the undo
 * steps are held by edit_; the list control stores a row count and asks for texts and the selected
 * state as it draws. Input on the list goes through OnListInput and chooser_, which change the
 * selection, and ShowChoice redraws what changed. Menu items, buttons and shortcuts meet in
 * OnCommand; edits go on through Apply to ShowList, which brings count, title, summary and undo
 * items up to date. Modal boxes are run through session_.WhileDialogOpen.
 */
#include "ui/pages/recording_editor.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "model/event_search.h"
#include "platform/local_time.h"
#include "platform/utf.h"
#include "session/rules/edit_parameters.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/forms/event_rows.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"
#include "ui/framework/window_dpi.h"
#include "ui/pages/text_input_dialog.h"
#include "ui/pages/two_numbers_dialog.h"

namespace klikzo::ui {

namespace {

constexpr int kButtonIds[] = {IDC_EDIT_DELETE, IDC_EDIT_SET_INTERVAL, IDC_EDIT_INSERT_WAIT, IDC_EDIT_TRY_OUT,
                              IDC_EDIT_SAVE};
// The columns' widths at 96 DPI: 序号, 时间, 间隔, 类型, 内容.
constexpr int kColumnWidths[] = {70, 80, 60, 70, 260};

// The high bit makes the value negative while the key is held. GetKeyState goes by the messages
// already taken from the queue, so the answer fits the key message being handled.
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

ChoiceKeys KeysDown() { return {GetKeyState(VK_SHIFT) < 0, CtrlDown()}; }

std::optional<RowStep> StepOf(WPARAM key) {
    switch (key) {
        case VK_UP: return RowStep::Up;
        case VK_DOWN: return RowStep::Down;
        case VK_PRIOR: return RowStep::PageUp;
        case VK_NEXT: return RowStep::PageDown;
        case VK_HOME: return RowStep::Home;
        case VK_END: return RowStep::End;
        default: return std::nullopt;
    }
}

}  // namespace

// The size is in 96 DPI units, and a width or height of 0 or less keeps the form's own size.
// Either callback may be empty; both are tested before they are called.
RecordingEditor::RecordingEditor(Session& session, SIZE size, std::function<void(SIZE)> sizeLeft,
                                 std::function<void(const std::string&)> saved)
    : Dialog(EditorWindowForm()),
      session_(session),
      edit_(session.Recordings()),
      size_(size),
      sizeLeft_(std::move(sizeLeft)),
      saved_(std::move(saved)) {}

HWND RecordingEditor::List() const { return Item(IDC_EDIT_LIST); }

// Loads the recording before the window is created, since OnInitDialog already shows its events. A
// non-empty text from edit_.Open is the reason for a refusal, and the editor window does not
// appear then.
bool RecordingEditor::Open(const std::string& name, HWND owner) {
    const std::string why = edit_.Open(name);
    if (!why.empty()) {
        session_.WhileDialogOpen([&] { ShowMessageBox(owner, why, BoxIcon::Warning); });
        return false;
    }
    // SIZE_MAX marks the cache as empty. Without this, a row number cached for an earlier
    // recording would show that recording's texts.
    cachedRow_ = SIZE_MAX;
    chooser_.Reset();
    if (!Create(owner)) return false;
    ShowWindow(Hwnd(), SW_SHOW);
    SetForegroundWindow(Hwnd());
    return true;
}

void RecordingEditor::BringToFront() {
    if (!Hwnd()) return;
    if (IsIconic(Hwnd())) ShowWindow(Hwnd(), SW_RESTORE);
    SetForegroundWindow(Hwnd());
}

bool RecordingEditor::OnInitDialog() {
    HWND window = Hwnd();
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    BuildMenu();
    ListView_SetExtendedListViewStyle(List(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    // The selection is ours: the control asks for it row by row as it draws.
    SendMessageW(List(), LVM_SETCALLBACKMASK, LVIS_SELECTED, 0);
    WatchControl(IDC_EDIT_LIST);
    AddColumns();
    if (size_.cx > 0 && size_.cy > 0) {
        // The stored size is scaled to the window's DPI: 600 units at 144 DPI become 900 pixels.
        const int dpi = WindowDpi(window);
        RECT frame{};
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, MulDiv(size_.cx, dpi, 96), MulDiv(size_.cy, dpi, 96),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Over the main window, as its own dialogs are, but kept on its screen.
    if (HWND owner = GetWindow(window, GW_OWNER)) CentreOver(window, owner);
    ShowList(SIZE_MAX);
    Layout();
    SetFocus(List());
    return false;  // the focus is set
}

void RecordingEditor::BuildMenu() {
    struct Entry {
        int id;  // 0: a separator
        const char* text;
    };
    const Entry fileMenu[] = {{IDC_EDIT_SAVE, "保存(&S)\tCtrl+S"},
                              {IDC_EDIT_SAVE_AS, "另存为(&A)…"},
                              {0, nullptr},
                              {IDC_EDIT_TRY_OUT, "试放(&P)\tF5"},
                              {0, nullptr},
                              {IDC_EDIT_CLOSE, "关闭(&C)"}};
    const Entry editMenu[] = {{IDC_EDIT_UNDO, "撤销(&U)\tCtrl+Z"},
                              {IDC_EDIT_REDO, "重做(&R)\tCtrl+Y"},
                              {0, nullptr},
                              {IDC_EDIT_SELECT_ALL, "全选\tCtrl+A"},
                              {IDC_EDIT_FIND_NEXT, "下一个点击或按键\tF3"},
                              {0, nullptr},
                              {IDC_EDIT_DELETE, "删除\tDel"},
                              {IDC_EDIT_DELETE_BEFORE, "删除之前"},
                              {IDC_EDIT_DELETE_AFTER, "删除之后"},
                              {0, nullptr},
                              {IDC_EDIT_SET_INTERVAL, "设置间隔…"},
                              {IDC_EDIT_INSERT_WAIT, "插入等待…"},
                              {IDC_EDIT_MOVE_POINTS, "移动坐标…"},
                              {IDC_EDIT_SET_POINT, "设置位置…"},
                              {IDC_EDIT_THIN_MOVES, "精简移动…"},
                              {0, nullptr},
                              {IDC_EDIT_KEEP_MOUSE, "只保留鼠标"},
                              {IDC_EDIT_KEEP_KEYBOARD, "只保留键盘"}};
    menu_ = CreateMenu();
    const auto fill = [](HMENU popup, const Entry* begin, const Entry* end) {
        for (const Entry* e = begin; e != end; ++e) {
            if (e->id == 0) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            } else {
                // The ids are those OnCommand handles. Text after the tab is just shown: the
                // shortcuts themselves are caught in PreTranslateMessage.
                AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(e->id), platform::Utf8ToWide(e->text).c_str());
            }
        }
    };
    HMENU file = CreatePopupMenu();
    fill(file, std::begin(fileMenu), std::end(fileMenu));
    HMENU edit = CreatePopupMenu();
    fill(edit, std::begin(editMenu), std::end(editMenu));
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), platform::Utf8ToWide("文件(&F)").c_str());
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), platform::Utf8ToWide("编辑(&E)").c_str());
    SetMenu(Hwnd(), menu_);  // destroyed with the window
}

void RecordingEditor::AddColumns() {
    const int dpi = WindowDpi(Hwnd());
    const auto& columns = EventColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::wstring text = platform::Utf8ToWide(columns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = i < 3 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = MulDiv(kColumnWidths[i], dpi, 96);
        column.pszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(List(), LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

// The list and the summary take the room; the buttons keep their sizes at the bottom.
void RecordingEditor::Layout() {
    HWND window = Hwnd();
    RECT client{};
    GetClientRect(window, &client);
    // MapDialogRect turns left and right into pixels by the horizontal dialog unit (a quarter of
    // the base width), top and bottom by the vertical one (an eighth of the base height). With a
    // base of 8 by 16 pixels the margin is 12, the summary 20, the buttons 30 and the gap 8.
    RECT unit{6, 10, 15, 4};  // margin, summary height, button height, gap
    MapDialogRect(window, &unit);
    const int margin = unit.left, summaryHeight = unit.top, buttonHeight = unit.right, gap = unit.bottom;
    // Worked from the bottom up. In a client area 400 high with those numbers, the buttons start
    // at 358, the summary at 330, and the list ends at 322, so it is 310 high. The lower limits
    // keep positions and sizes from going negative in a tiny window.
    const int buttonTop = std::max(0, static_cast<int>(client.bottom) - margin - buttonHeight);
    const int summaryTop = std::max(0, buttonTop - gap - summaryHeight);
    const int listBottom = std::max(margin, summaryTop - gap);
    const int width = std::max(0, static_cast<int>(client.right) - 2 * margin);
    // Moves the controls in one step. Each DeferWindowPos may return a different handle, which
    // must be used next, or null on failure; after a null the remaining calls are skipped and
    // there is no batch to end.
    HDWP positions = BeginDeferWindowPos(2 + static_cast<int>(std::size(kButtonIds)));
    const auto place = [&](int id, int x, int y, int cx, int cy) {
        if (positions) positions = DeferWindowPos(positions, Item(id), nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(IDC_EDIT_LIST, margin, margin, width, listBottom - margin);
    place(IDC_EDIT_SUMMARY, margin, summaryTop, width, summaryHeight);
    for (const int id : kButtonIds) {
        const ControlForm* form = Form().Find(id);
        RECT r{form->x, 0, form->x + form->cx, 0};
        MapDialogRect(window, &r);
        place(id, r.left, buttonTop, r.right - r.left, buttonHeight);
    }
    if (positions) EndDeferWindowPos(positions);
}

void RecordingEditor::ShowTitle() { SetWindowTextUtf8(Hwnd(), edit_.Title()); }

// Brings what is shown in line with edit_, at the start and after an edit, undo or redo.
// firstRemoved is the row where a cut began, or SIZE_MAX when no row is to be chosen anew.
void RecordingEditor::ShowList(size_t firstRemoved) {
    HWND list = List();
    const auto count = static_cast<WPARAM>(edit_.Events().size());
    if (static_cast<WPARAM>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) != count || firstRemoved != SIZE_MAX) {
        SendMessageW(list, LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
        chooser_.KeepWithin(count);
        // With 10 events and the last 3 deleted, firstRemoved is 7 and 7 remain, so row 6 is
        // chosen. The test for count keeps count - 1 from wrapping round when the list is now
        // empty.
        if (firstRemoved != SIZE_MAX && count > 0) {
            // Where the cut was: the next Delete goes on from there.
            chooser_.ChooseOnly(edit_.Selection(), std::min<size_t>(firstRemoved, count - 1));
            ShowChoice();
        }
    }
    // An edit can change a row's texts without changing its number, so the cache is dropped even
    // when the count is the same.
    cachedRow_ = SIZE_MAX;
    InvalidateRect(list, nullptr, FALSE);
    ShowTitle();
    SetItemText(Hwnd(), IDC_EDIT_SUMMARY, edit_.SummaryLine());
    EnableMenuItem(menu_, IDC_EDIT_UNDO, edit_.CanUndo() ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu_, IDC_EDIT_REDO, edit_.CanRedo() ? MF_ENABLED : MF_GRAYED);
}

void RecordingEditor::FillRow(NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (item.iItem < 0) return;
    const auto row = static_cast<size_t>(item.iItem);
    if ((item.mask & LVIF_STATE) && (item.stateMask & LVIS_SELECTED)) {
        item.state = (item.state & ~LVIS_SELECTED) | (edit_.Selection().Contains(row) ? LVIS_SELECTED : 0);
    }
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    // A row past the end or an unknown column gets an empty text, so nothing below indexes outside
    // the events or the five texts.
    if (row >= edit_.Events().size() || item.iSubItem < 0 || item.iSubItem >= 5) {
        item.pszText[0] = L'\0';
        return;
    }
    // The control asks for one column at a time, so the row's five texts are made once and kept
    // until another row is asked for or ShowList drops them.
    if (row != cachedRow_) {
        const std::array<std::string, 5> texts = EventRow(edit_.Events(), row);
        for (size_t i = 0; i < texts.size(); ++i) cachedTexts_[i] = platform::Utf8ToWide(texts[i]);
        cachedRow_ = row;
    }
    const std::wstring& text = cachedTexts_[static_cast<size_t>(item.iSubItem)];
    // One place is kept for the terminator: a buffer of 260 takes at most 259 characters, and
    // longer text is cut.
    const size_t n = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::copy_n(text.c_str(), n, item.pszText);
    item.pszText[n] = L'\0';
}

bool RecordingEditor::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom != static_cast<UINT_PTR>(IDC_EDIT_LIST)) return false;
    EventSelection& selection = edit_.Selection();
    const size_t count = edit_.Events().size();
    switch (header.code) {
        case LVN_GETDISPINFOW:
            FillRow(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
            result = 0;
            return true;
        // What another program chose with LVM_SETITEMSTATE (the user's keys and clicks are ours).
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // The XOR leaves the bits that differ. A change that does not touch the selected bit,
            // such as the focus ShowChoice sets, is passed over here.
            if (!(change.uChanged & LVIF_STATE) || !((change.uOldState ^ change.uNewState) & LVIS_SELECTED)) break;
            const bool selected = (change.uNewState & LVIS_SELECTED) != 0;
            if (change.iItem < 0) {
                // Every row at once: Ctrl+A, or a click that chooses one row anew.
                selection = selected ? EventSelection::All(count) : EventSelection();
            } else if (static_cast<size_t>(change.iItem) < count) {
                if (selected) {
                    selection.Add(static_cast<size_t>(change.iItem));
                } else {
                    selection.Remove(static_cast<size_t>(change.iItem));
                }
            }
            OnSelectionChanged();
            break;
        }
        case LVN_ODSTATECHANGED: {
            // A run of rows, as Shift+click or Shift+arrows choose them.
            const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
            if (!((change.uOldState ^ change.uNewState) & LVIS_SELECTED) || change.iFrom < 0) break;
            const size_t from = static_cast<size_t>(change.iFrom);
            // iTo is inclusive while the range ends before `to`: rows 3 to 5 become from 3, to 6.
            // The end is capped at the number of events.
            const size_t to = std::min(count, static_cast<size_t>(std::max(change.iFrom, change.iTo)) + 1);
            if (change.uNewState & LVIS_SELECTED) {
                selection.Add(from, to);
            } else {
                selection.Remove(from, to);
            }
            OnSelectionChanged();
            break;
        }
        default:
            break;
    }
    return false;
}

void RecordingEditor::OnSelectionChanged() { SetItemText(Hwnd(), IDC_EDIT_SUMMARY, edit_.SummaryLine()); }

bool RecordingEditor::OnControlMessage(int id, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (id != IDC_EDIT_LIST || !OnListInput(message, wParam, lParam)) return false;
    result = 0;
    return true;
}

bool RecordingEditor::OnListInput(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool key = message == WM_KEYDOWN && (StepOf(wParam) || wParam == VK_SPACE);
    const bool click = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
                       message == WM_RBUTTONDBLCLK;
    // A typed letter would look for a row by its text: the control would choose it its own way.
    if (message == WM_CHAR) return true;
    if (!key && !click) return false;
    EventSelection& selection = edit_.Selection();
    // Taken before the selection changes: ShowChoice compares it with the new state to find the
    // rows to redraw.
    const ShownChoice before = ShownChoiceNow();
    switch (message) {
        case WM_KEYDOWN:
            if (const std::optional<RowStep> step = StepOf(wParam)) {
                if (const auto row = chooser_.StepTarget(*step, edit_.Events().size(), before.rows)) {
                    chooser_.MoveTo(selection, *row, KeysDown());
                }
            } else {
                chooser_.Space(selection, KeysDown());
            }
            break;
        // A second quick click arrives as a double click instead of a button-down, so both count
        // as a click.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The control does not get this click, so it cannot take the focus by itself.
            SetFocus(List());
            // A mouse message carries the modifier keys in wParam; a key message does not, which
            // is why KeysDown() asks for them above.
            chooser_.Click(selection, RowAt(lParam), {(wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0});
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            SetFocus(List());
            chooser_.RightClick(selection, RowAt(lParam));
            break;
        default:
            break;
    }
    ShowChoice(&before);
    return true;
}

// Works the row out from the first visible one: with top row 100 beginning at y 24, rows 20 high
// and a click at y 70, (70 - 24) / 20 is 2, so the row is 102. nullopt means above the rows, past
// the last event, or no rectangle to measure by.
std::optional<size_t> RecordingEditor::RowAt(LPARAM point) const {
    HWND list = List();
    const LRESULT top = SendMessageW(list, LVM_GETTOPINDEX, 0, 0);
    RECT first{};
    // LVM_GETITEMRECT reads the wanted part of the item from left before it fills the rectangle.
    first.left = LVIR_BOUNDS;
    if (top < 0 || !SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&first)))
        return std::nullopt;
    const int height = first.bottom - first.top, y = GET_Y_LPARAM(point);
    if (height <= 0 || y < first.top) return std::nullopt;
    // Every row is as high as the first: where the point falls counts, not which column.
    const size_t row = static_cast<size_t>(top) + static_cast<size_t>((y - first.top) / height);
    if (row >= edit_.Events().size()) return std::nullopt;
    return row;
}

RecordingEditor::ShownChoice RecordingEditor::ShownChoiceNow() const {
    HWND list = List();
    ShownChoice shown;
    // The limits keep a negative answer from turning into a huge unsigned row number, and perPage
    // at least 1.
    shown.rows.top = static_cast<size_t>(std::max<LRESULT>(0, SendMessageW(list, LVM_GETTOPINDEX, 0, 0)));
    shown.rows.perPage = static_cast<size_t>(std::max<LRESULT>(1, SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)));
    // One more than fit whole: the row cut off at the bottom shows too.
    const size_t end = std::min(edit_.Events().size(), shown.rows.top + shown.rows.perPage + 1);
    // With top 100 and 20 rows per page this covers rows 100 to 120; a list of 110 events stops at
    // 109.
    for (size_t row = shown.rows.top; row < end; ++row) shown.chosen.push_back(edit_.Selection().Contains(row));
    return shown;
}

// Shows a changed selection and caret. With `before`, the rows that differ from it are redrawn;
// without it the whole list is, which suits changes that can reach any row.
void RecordingEditor::ShowChoice(const ShownChoice* before) {
    HWND list = List();
    if (const std::optional<size_t> caret = chooser_.Caret(); caret && *caret < edit_.Events().size()) {
        // The focus is the one state the control keeps: one row, whatever the list's length.
        LVITEMW focus{};
        focus.state = focus.stateMask = LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, *caret, reinterpret_cast<LPARAM>(&focus));
        SendMessageW(list, LVM_ENSUREVISIBLE, *caret, FALSE);
    }
    if (before) {
        // A scroll draws the rows it brings in; the rows that stay are drawn again only where they changed.
        for (size_t i = 0; i < before->chosen.size(); ++i) {
            // chosen counts from the old top row, so the row number still holds after making the
            // caret visible has scrolled the list.
            const size_t row = before->rows.top + i;
            if (row < edit_.Events().size() && before->chosen[i] != edit_.Selection().Contains(row))
                SendMessageW(list, LVM_REDRAWITEMS, row, row);
        }
    } else {
        InvalidateRect(list, nullptr, FALSE);
    }
    OnSelectionChanged();
}

void RecordingEditor::Warn(const std::string& text) {
    session_.WhileDialogOpen([&] { ShowMessageBox(Hwnd(), text, BoxIcon::Warning); });
}

void RecordingEditor::Apply(const EventEdit& edit) {
    const size_t before = edit_.Events().size();
    const std::string refusal = edit_.Apply(edit);
    if (!refusal.empty()) {
        Warn(refusal);
        return;
    }
    // Deleting rows 4 to 6 of 10 leaves 7 events and passes 4, the row that now stands where the
    // cut was. An edit made without a selection has no first row, so SIZE_MAX is passed.
    const bool removed = edit_.Events().size() < before && !edit.selection.Empty();
    ShowList(removed ? edit.selection.First() : SIZE_MAX);
}

void RecordingEditor::Undo() {
    if (edit_.Undo()) ShowList(SIZE_MAX);
}

void RecordingEditor::Redo() {
    if (edit_.Redo()) ShowList(SIZE_MAX);
}

void RecordingEditor::SelectAll() {
    edit_.Selection() = EventSelection::All(edit_.Events().size());
    ShowChoice();
}

void RecordingEditor::FindNext() {
    const std::optional<size_t> caret = chooser_.Caret();
    // Begins after the caret, so repeated calls move on from press to press. From the last row
    // start equals the number of events. If nothing is found, the choice stays.
    const size_t start = caret ? *caret + 1 : 0;
    const std::optional<size_t> found = FindPress(edit_.Events(), start, true);
    if (!found) return;
    chooser_.ChooseOnly(edit_.Selection(), *found);
    ShowChoice();
}

bool RecordingEditor::Save() {
    if (!edit_.Save()) {
        Warn("无法保存 " + edit_.Name() + "，文件没有改变。");
        return false;
    }
    ShowTitle();
    if (saved_) saved_(edit_.Name());
    return true;
}

void RecordingEditor::SaveAs() {
    std::optional<std::string> typed;
    // WhileDialogOpen must run the callable before it returns, as it fills `typed` by reference;
    // that also holds for the other dialogs here.
    session_.WhileDialogOpen([&] {
        TextInputDialog dialog("另存为", "新文件名:", edit_.Name(), Hwnd());
        if (dialog.DoModal() == IDOK) typed = dialog.Text();
    });
    if (!typed) return;
    const RecordingEdit::SaveAsResult result = edit_.SaveAs(*typed);
    // The two results are read separately, so a warning can accompany a save that went through.
    if (!result.refusal.empty()) Warn(result.refusal);
    if (!result.saved) return;
    ShowTitle();
    if (saved_) saved_(edit_.Name());
}

void RecordingEditor::TryOut() {
    session_.TryOutEvents(std::make_shared<const EventList>(edit_.EventsToTryOut()));
}

// Cancelling gives nullopt quietly; a text that is no acceptable number gives it after a warning.
// Callers need no message of their own.
std::optional<std::int32_t> RecordingEditor::AskNumber(const std::string& caption, const std::string& label,
                                                       const std::string& initial) {
    std::optional<std::string> typed;
    session_.WhileDialogOpen([&] {
        TextInputDialog dialog(caption, label + "（毫秒）:", initial, Hwnd());
        if (dialog.DoModal() == IDOK) typed = dialog.Text();
    });
    if (!typed) return std::nullopt;
    const std::optional<std::int32_t> value = ParseEditNumber(*typed, false);
    if (!value) Warn(EditNumberText(label, false));
    return value;
}

std::optional<RecordingEditor::TwoNumbers> RecordingEditor::AskTwoNumbers(
    const std::string& caption, const std::string& prompt, const std::string& firstLabel,
    const std::string& secondLabel, bool negative, const std::string& first, const std::string& second) {
    std::optional<std::pair<std::string, std::string>> typed;
    session_.WhileDialogOpen([&] {
        TwoNumbersDialog dialog({caption, prompt, firstLabel, first, secondLabel, second}, Hwnd());
        if (dialog.DoModal() == IDOK) typed = std::make_pair(dialog.First(), dialog.Second());
    });
    if (!typed) return std::nullopt;
    const auto a = ParseEditNumber(typed->first, negative);
    if (!a) {
        Warn(EditNumberText(firstLabel, negative));
        return std::nullopt;
    }
    const auto b = ParseEditNumber(typed->second, negative);
    if (!b) {
        Warn(EditNumberText(secondLabel, negative));
        return std::nullopt;
    }
    return TwoNumbers{*a, *b};
}

void RecordingEditor::OnCommand(int id, int code) {
    if (code != BN_CLICKED && code != 0) return;  // a menu's items come as code 0
    const EventSelection& selection = edit_.Selection();
    switch (id) {
        case IDC_EDIT_DELETE: Apply(EventEdit::Delete(selection)); break;
        case IDC_EDIT_DELETE_BEFORE: Apply(EventEdit::DeleteBefore(selection)); break;
        case IDC_EDIT_DELETE_AFTER: Apply(EventEdit::DeleteAfter(selection)); break;
        case IDC_EDIT_SET_INTERVAL:
            if (selection.Empty()) {
                Warn(kNothingSelected);
            } else if (const auto ms = AskNumber("设置间隔", "间隔", "100")) {
                Apply(EventEdit::SetInterval(selection, *ms));
            }
            break;
        case IDC_EDIT_INSERT_WAIT:
            if (selection.Empty()) {
                Warn(kNothingSelected);
            } else if (const auto ms = AskNumber("插入等待", "等待", "1000")) {
                Apply(EventEdit::InsertWait(selection, *ms));
            }
            break;
        // The `true` below lets negative numbers through: moves can go left or up, and points can
        // lie left of or above the main monitor.
        case IDC_EDIT_MOVE_POINTS:
            if (selection.Empty()) {
                Warn(kNothingSelected);
            } else if (const auto d = AskTwoNumbers("移动坐标", "选中事件的坐标各移动（像素）:", "dx", "dy", true, "0", "0")) {
                Apply(EventEdit::MovePoints(selection, d->first, d->second));
            }
            break;
        case IDC_EDIT_SET_POINT:
            if (selection.Empty()) {
                Warn(kNothingSelected);
            } else if (const auto p = AskTwoNumbers("设置位置", "选中事件的位置设为（像素）:", "X", "Y", true, "0", "0")) {
                Apply(EventEdit::SetPoint(selection, p->first, p->second));
            }
            break;
        case IDC_EDIT_THIN_MOVES:
            // An empty selection is passed on as it is here, unlike in the other commands that ask
            // for numbers; 3 pixels and 20 milliseconds are the values offered.
            if (const auto t = AskTwoNumbers("精简移动", "去掉相距不到 N 像素且不到 M 毫秒的移动:", "N 像素", "M 毫秒",
                                             false, "3", "20")) {
                Apply(EventEdit::ThinMoves(selection, t->first, t->second));
            }
            break;
        case IDC_EDIT_KEEP_MOUSE: Apply(EventEdit::KeepMouse()); break;
        case IDC_EDIT_KEEP_KEYBOARD: Apply(EventEdit::KeepKeyboard()); break;
        case IDC_EDIT_UNDO: Undo(); break;
        case IDC_EDIT_REDO: Redo(); break;
        case IDC_EDIT_SELECT_ALL: SelectAll(); break;
        case IDC_EDIT_FIND_NEXT: FindNext(); break;
        case IDC_EDIT_SAVE: Save(); break;
        case IDC_EDIT_SAVE_AS: SaveAs(); break;
        case IDC_EDIT_TRY_OUT: TryOut(); break;
        case IDC_EDIT_CLOSE: Close(); break;
        default: break;
    }
}

void RecordingEditor::KeepUnsavedAside() {
    if (!Hwnd()) return;
    const std::string line = edit_.KeepUnsavedAside(platform::LocalTimeNow());
    if (!line.empty()) session_.AppendToLog(line);
}

// Returns true once the window is gone or was not there; false when it stays open because the user
// cancelled or the save failed.
bool RecordingEditor::Close() {
    HWND window = Hwnd();
    if (!window) return true;
    if (edit_.Unsaved()) {
        // Starts as a cancel, so unsaved changes are kept if no answer comes back.
        INT_PTR answer = IDCANCEL;
        session_.WhileDialogOpen([&] {
            answer = SaveQuestionDialog(edit_.Name() + " 已修改，是否保存？", window).DoModal();
        });
        // DoModal gives a negative value when the dialog could not be shown; that counts as a
        // cancel. An answer that is neither cancel nor IDYES goes on and closes without saving.
        if (answer == IDCANCEL || answer < 0) return false;
        if (answer == IDYES && !Save()) return false;
    }
    // A minimized or maximized frame is not the size the user chose, so it is not reported.
    if (!IsIconic(window) && !IsZoomed(window) && sizeLeft_) {
        RECT frame{};
        GetWindowRect(window, &frame);
        const int dpi = WindowDpi(window);
        // The reverse of the scaling in OnInitDialog: 900 pixels at 144 DPI go out as 600. It has
        // to be measured before DestroyWindow.
        sizeLeft_({MulDiv(frame.right - frame.left, 96, dpi), MulDiv(frame.bottom - frame.top, 96, dpi)});
    }
    DestroyWindow(window);
    return true;
}

// Runs the shortcuts first and gives what is left to IsDialogMessageW, which handles Tab and the
// like and could otherwise take the keys.
bool RecordingEditor::PreTranslateMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN) {
        const bool ctrl = CtrlDown();
        int command = 0;
        switch (msg.wParam) {
            case 'S': command = ctrl ? IDC_EDIT_SAVE : 0; break;
            case 'Z': command = ctrl ? IDC_EDIT_UNDO : 0; break;
            case 'Y': command = ctrl ? IDC_EDIT_REDO : 0; break;
            // Select all and Delete count only when the message is for the list, so another
            // control with the focus keeps those keys.
            case 'A': command = ctrl && msg.hwnd == List() ? IDC_EDIT_SELECT_ALL : 0; break;
            case VK_F3: command = IDC_EDIT_FIND_NEXT; break;
            case VK_F5: command = IDC_EDIT_TRY_OUT; break;
            case VK_DELETE: command = msg.hwnd == List() ? IDC_EDIT_DELETE : 0; break;
            default: break;
        }
        if (command != 0) {
            OnCommand(command, 0);
            return true;
        }
    }
    // After the window is gone there is no handle to pass, so the message is left to the caller.
    return Hwnd() && IsDialogMessageW(Hwnd(), &msg);
}

bool RecordingEditor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) Layout();
            result = 0;
            return true;
        case WM_GETMINMAXINFO: {
            // In dialog units: with a base of 8 by 16 pixels the least size is 500 by 240. It
            // limits the whole window, frame included.
            RECT least{0, 0, 250, 120};
            MapDialogRect(Hwnd(), &least);
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {least.right, least.bottom};
            result = 0;
            return true;
        }
        case WM_DPICHANGED: {
            // The dialog's own font and controls follow the monitor (per-monitor v2); the layout is ours.
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                         suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
            // Called here too, since the dialog units change with the font even if the size stays
            // the same and no WM_SIZE arrives.
            Layout();
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace klikzo::ui
