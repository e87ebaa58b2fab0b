/*
 * Connects the list of recordings and its buttons to the session, and owns the one editor window.
 * List, replay and recording options are read from the controls on demand, so the page keeps no
 * copy of them. The editor's size is the exception: it comes from the settings into editorSize_,
 * goes to each new editor, is updated through a callback and is written back on saving. Opening
 * another recording first has to get the present editor closed, and that can be refused.
 */
#include "ui/pages/recording_page.h"

#include "platform/ascii.h"
#include "session/rules/choice_rules.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"
#include "ui/pages/recording_editor.h"

#include <cstdio>

namespace klikzo::ui {

RecordingPage::RecordingPage(Session& session) : Page(RecPageForm(), session) {}

// Defined here because the header only forward-declares RecordingEditor, and the unique_ptr needs
// the complete type to delete it.
RecordingPage::~RecordingPage() = default;

void RecordingPage::LoadFromSettings(const ConfigDocument& settings) {
    Page::LoadFromSettings(settings);
    int width = 0, height = 0;
    // Catches trailing text: "800,600" converts two items and is accepted, "800,600x" converts
    // three and "800" only one, so both fall back to {0, 0}.
    char rest = 0;
    const std::string size = settings.GetString(Setting::EditorSize);
    // Anything but two sizes a window could have reads as the template's.
    if (std::sscanf(size.c_str(), "%d,%d%c", &width, &height, &rest) == 2 && width >= 100 && height >= 100 &&
        width <= 20000 && height <= 20000) {
        editorSize_ = {width, height};
    } else {
        editorSize_ = {0, 0};
    }
}

void RecordingPage::SaveToSettings(ConfigDocument& settings) const {
    Page::SaveToSettings(settings);
    // {800, 600} is written as "800,600", the form LoadFromSettings parses. Without a width an
    // empty text is written, which yields no two numbers there and so gives {0, 0} again.
    settings.SetString(Setting::EditorSize, editorSize_.cx > 0 ? std::to_string(editorSize_.cx) + "," +
                                                                     std::to_string(editorSize_.cy)
                                                               : std::string());
}

// True as well when no editor was ever made, as there is then nothing to ask about.
bool RecordingPage::CloseEditor() { return !editor_ || editor_->Close(); }

void RecordingPage::KeepEditorEditsAside() {
    if (editor_) editor_->KeepUnsavedAside();
}

void RecordingPage::EditSelected() {
    const std::string name = GetSelectedName();
    if (name.empty()) {
        session_.WhileDialogOpen([&] { ShowMessageBox(Hwnd(), "请先选择一个录制文件，再点编辑。", BoxIcon::Information); });
        return;
    }
    if (editor_ && editor_->IsShown()) {
        // Asking for the recording already being edited only raises its window; its unsaved edits
        // stay untouched.
        if (platform::EqualsIgnoringAsciiCase(editor_->Name(), name)) {
            editor_->BringToFront();
            return;
        }
        bool yes = false;
        session_.WhileDialogOpen([&] {
            yes = ShowMessageBox(Hwnd(), "正在编辑 " + editor_->Name() + "。关闭它并打开 " + name + " 吗？",
                                 BoxIcon::Question);
        });
        // Close runs only after a yes, and may still return false when the user keeps unsaved
        // changes. In both cases the old editor stays and comes to the front.
        if (!yes || !editor_->Close()) {
            editor_->BringToFront();
            return;
        }
    }
    // The assignment destroys the former editor, so it must come after the checks above.
    // editorSize_ is also read only now, after Close, so a size the former editor reported on
    // closing is used for this one.
    editor_ = std::make_unique<RecordingEditor>(
        session_, editorSize_, [this](SIZE size) { editorSize_ = size; },
        [this](const std::string& saved) {
            // Refill first: a recording saved under a new name has to be in the list before it can
            // be selected.
            RefreshList();
            SelectByName(saved);
        });
    // The page is a child window, so the top-level window above it is taken as owner.
    editor_->Open(name, GetAncestor(Hwnd(), GA_ROOT));
}

// Pairs settings with controls. The table is built on the first call and lives on, so the returned
// reference stays valid. The record mode that ReadFields reads has no row here.
const std::vector<FieldBinding>& RecordingPage::Bindings() const {
    static const std::vector<FieldBinding> bindings = {
        {Setting::RecHide, IDC_REC_HIDE, FieldBinding::Kind::Check},
        {Setting::RecMouse, IDC_REC_MOUSE, FieldBinding::Kind::Check},
        {Setting::RecKeyboard, IDC_REC_KEYBOARD, FieldBinding::Kind::Check},
        {Setting::RecTurbo, IDC_REC_TURBO, FieldBinding::Kind::Check},
        {Setting::RecLoop, IDC_REC_LOOP, FieldBinding::Kind::Text},
        {Setting::RecGap, IDC_REC_GAP, FieldBinding::Kind::Text},
        {Setting::RecGapMax, IDC_REC_GAP_MAX, FieldBinding::Kind::Text},
        {Setting::RecSpeed, IDC_REC_SPEED, FieldBinding::Kind::Text},
        {Setting::RecJitter, IDC_REC_JITTER, FieldBinding::Kind::Text},
    };
    return bindings;
}

bool RecordingPage::OnInitDialog() {
    Page::OnInitDialog();
    // The speeds most asked for; any other from 0.1 to 100 may be typed.
    ResetEntries(Hwnd(), IDC_REC_SPEED, ListKind::DropDown, {"0.25", "0.5", "1", "2", "4", "10"});
    return true;
}

void RecordingPage::RefreshList() {
    if (!Item(IDC_REC_LIST)) return;
    // Taken before the refill, which replaces the entries and with them the choice. A name no
    // longer in the library is not selected again.
    const std::string selected = GetSelectedName();
    const std::vector<std::string> names = session_.Recordings().ListRecordings();
    ResetEntries(Hwnd(), IDC_REC_LIST, ListKind::ListBox, names);
    if (selected.empty()) return;
    const int index = FindIgnoringAsciiCase(names, selected);
    if (index >= 0) SelectEntry(Hwnd(), IDC_REC_LIST, ListKind::ListBox, index);
}

std::string RecordingPage::GetSelectedName() const {
    // Messages to a missing control answer 0, which would read as entry 0.
    if (!Item(IDC_REC_LIST)) return {};
    const int index = SelectedEntry(Hwnd(), IDC_REC_LIST, ListKind::ListBox);
    return index < 0 ? std::string() : EntryText(Hwnd(), IDC_REC_LIST, ListKind::ListBox, index);
}

void RecordingPage::SelectByName(const std::string& name) {
    if (!Item(IDC_REC_LIST)) return;
    const int count = EntryCount(Hwnd(), IDC_REC_LIST, ListKind::ListBox);
    // Walks the control's own entries, so i is already the index SelectEntry needs. An empty name
    // skips the loop and reaches the -1 below.
    for (int i = 0; i < count && !name.empty(); ++i) {
        if (platform::EqualsIgnoringAsciiCase(EntryText(Hwnd(), IDC_REC_LIST, ListKind::ListBox, i), name)) {
            SelectEntry(Hwnd(), IDC_REC_LIST, ListKind::ListBox, i);
            return;
        }
    }
    if (name.empty()) SelectEntry(Hwnd(), IDC_REC_LIST, ListKind::ListBox, -1);
}

// Numbers such as loop, gap and speed are passed on as the text typed, neither parsed nor checked
// here.
RecordingFields RecordingPage::ReadFields() const {
    RecordingFields fields;
    fields.selected = GetSelectedName();
    fields.loop = ItemText(Hwnd(), IDC_REC_LOOP);
    fields.gap = ItemText(Hwnd(), IDC_REC_GAP);
    fields.gapMax = ItemText(Hwnd(), IDC_REC_GAP_MAX);
    fields.recordMode = IsItemChecked(Hwnd(), IDC_REC_RECORD_MODE);
    fields.hideWhileRecording = IsItemChecked(Hwnd(), IDC_REC_HIDE);
    fields.recordMouse = IsItemChecked(Hwnd(), IDC_REC_MOUSE);
    fields.recordKeyboard = IsItemChecked(Hwnd(), IDC_REC_KEYBOARD);
    fields.turbo = IsItemChecked(Hwnd(), IDC_REC_TURBO);
    fields.speed = ItemText(Hwnd(), IDC_REC_SPEED);
    fields.jitter = ItemText(Hwnd(), IDC_REC_JITTER);
    return fields;
}

void RecordingPage::OnCommand(int id, int code) {
    if (id == IDC_REC_LIST) {
        // Notification codes are numbered separately for each control class, so the list is dealt
        // with before the button test below. A double-click does the same as the start button.
        if (code == LBN_DBLCLK) session_.RequestStart(PageId::Recording);
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case IDC_REC_START: session_.RequestStart(PageId::Recording); break;
        case IDC_REC_NEW: session_.NewRecording(); break;
        case IDC_REC_RENAME: session_.RenameRecording(); break;
        case IDC_REC_DELETE: session_.DeleteRecording(); break;
        case IDC_REC_BIND: session_.BindRecording(); break;
        case IDC_REC_RESTORE: session_.RestoreRecording(); break;
        case IDC_REC_EDIT: EditSelected(); break;
        default: break;
    }
}

}  // namespace klikzo::ui
