/*
 * Manages the recordings through the library the host supplies, and shows the recording and replay
 * options, which it reads from and writes to the host's settings. Rename, delete and bind work on
 * the name selected in the list, not on a stored index; creating and renaming also pass the typed
 * name through AcceptTypedName. After a change the list is refilled, and a new or renamed entry is
 * selected by its name. Binding hands the selected name to the macro page and then has the host
 * save its settings.
 */
#include "ui/pages/page_rec.h"

#include "capture/recordings_library.h"
#include "platform/ascii.h"
#include "storage/event_list.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"
#include "ui/pages/page_macro.h"
#include "ui/pages/text_input_dialog.h"
#include "ui/rules/choice_rules.h"
#include "ui/rules/recording_names.h"

namespace klikzo::ui {

namespace {

constexpr char kSelectFirst[] = "请先选择一个录制文件。";
constexpr char kUnsafeName[] = "文件名无效：不能包含 \\ / : * ? \" < > | 等字符，也不能是系统保留名称。";

std::string ExistsText(const std::string& name) { return "文件 " + name + " 已存在。"; }

}  // namespace

CPageRec::CPageRec(PageHost& host) : CPageBase(RecPageForm(), host) {}

bool CPageRec::OnInitDialog() {
    CPageBase::OnInitDialog();
    LoadFromSettings();
    return true;
}

void CPageRec::LoadFromSettings() {
    const ConfigDocument& settings = host_.Settings();
    SetItemChecked(Hwnd(), IDC_REC_HIDE, settings.GetBool("rec_hide", false));
    // Without stored values the mouse and keyboard boxes start checked, hiding and turbo
    // unchecked.
    SetItemChecked(Hwnd(), IDC_REC_MOUSE, settings.GetBool("rec_mouse", true));
    SetItemChecked(Hwnd(), IDC_REC_KEYBOARD, settings.GetBool("rec_keyboard", true));
    SetItemChecked(Hwnd(), IDC_REC_TURBO, settings.GetBool("rec_turbo", false));
    SetItemText(Hwnd(), IDC_REC_LOOP, settings.GetString("rec_loop", "1"));
    SetItemText(Hwnd(), IDC_REC_GAP, settings.GetString("rec_gap", "1000"));
}

void CPageRec::SaveToSettings() {
    ConfigDocument& settings = host_.Settings();
    settings.SetBool("rec_hide", IsHideWhileRecording());
    settings.SetBool("rec_mouse", IsRecordMouse());
    settings.SetBool("rec_keyboard", IsRecordKeyboard());
    settings.SetBool("rec_turbo", IsTurbo());
    settings.SetString("rec_loop", GetLoopText());
    settings.SetString("rec_gap", GetGapText());
}

void CPageRec::RefreshList() {
    if (!Item(IDC_REC_LIST)) return;
    // Read before the list is reset, since resetting drops the selection along with the old
    // entries.
    const std::string selected = GetSelectedName();
    const std::vector<std::string> names = host_.Recordings().ListRecordings();
    ResetListEntries(Hwnd(), IDC_REC_LIST, names);
    if (selected.empty()) return;
    // The position found in names is used as the list position, so the list must keep the order it
    // was given.
    const int index = FindIgnoringAsciiCase(names, selected);
    if (index >= 0) SelectListEntry(Hwnd(), IDC_REC_LIST, index);
}

std::string CPageRec::GetSelectedName() const {
    // Messages to a missing control answer 0, which would read as entry 0.
    if (!Item(IDC_REC_LIST)) return {};
    const int index = ListSelection(Hwnd(), IDC_REC_LIST);
    // A negative position means no selection and becomes the empty name that the commands test
    // for.
    return index < 0 ? std::string() : ListEntryText(Hwnd(), IDC_REC_LIST, index);
}

void CPageRec::SelectByName(const std::string& name) {
    if (!Item(IDC_REC_LIST)) return;
    const int count = ListCount(Hwnd(), IDC_REC_LIST);
    for (int i = 0; i < count; ++i) {
        if (platform::EqualsIgnoringAsciiCase(ListEntryText(Hwnd(), IDC_REC_LIST, i), name)) {
            SelectListEntry(Hwnd(), IDC_REC_LIST, i);
            return;
        }
    }
}

std::string CPageRec::GetLoopText() const { return ItemText(Hwnd(), IDC_REC_LOOP); }
std::string CPageRec::GetGapText() const { return ItemText(Hwnd(), IDC_REC_GAP); }

bool CPageRec::IsRecordMode() const { return IsItemChecked(Hwnd(), IDC_REC_RECORD_MODE); }
bool CPageRec::IsHideWhileRecording() const { return IsItemChecked(Hwnd(), IDC_REC_HIDE); }
bool CPageRec::IsRecordMouse() const { return IsItemChecked(Hwnd(), IDC_REC_MOUSE); }
bool CPageRec::IsRecordKeyboard() const { return IsItemChecked(Hwnd(), IDC_REC_KEYBOARD); }
bool CPageRec::IsTurbo() const { return IsItemChecked(Hwnd(), IDC_REC_TURBO); }

// GA_ROOT climbs the chain of parents, past the tab control the page lives in, to the top-level
// window.
HWND CPageRec::TopWindow() const { return GetAncestor(Hwnd(), GA_ROOT); }

void CPageRec::OnCommand(int id, int code) {
    // Notification codes are numbered per control class, so the list is handled apart from the
    // buttons; its other notifications, such as a changed selection, end here.
    if (id == IDC_REC_LIST) {
        if (code == LBN_DBLCLK) host_.RequestStart("rec");
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case IDC_REC_START:
            host_.RequestStart("rec");
            break;
        case IDC_REC_NEW:
            OnNewRecording();
            break;
        case IDC_REC_RENAME:
            OnRename();
            break;
        case IDC_REC_DELETE:
            OnDelete();
            break;
        case IDC_REC_BIND:
            OnBind();
            break;
        default:
            break;
    }
}

bool CPageRec::AcceptTypedName(const TypedName& typed) {
    // Ignore ends the command without a box; the other refusals say why.
    if (typed.verdict == TypedNameVerdict::Ignore) return false;
    if (typed.verdict == TypedNameVerdict::Unsafe) {
        ShowMessageBox(TopWindow(), kUnsafeName, BoxIcon::Warning);
        return false;
    }
    if (host_.Recordings().RecordingExists(typed.name)) {
        ShowMessageBox(TopWindow(), ExistsText(typed.name), BoxIcon::Warning);
        return false;
    }
    return true;
}

void CPageRec::OnNewRecording() {
    CTextInputDlg dialog("新建录制", "输入文件名（可省略 .txt）:", "", Hwnd());
    if (dialog.DoModal() != IDOK) return;
    const TypedName typed = JudgeNewName(dialog.m_text);
    if (!AcceptTypedName(typed)) return;
    RecordingsLibrary& library = host_.Recordings();
    // A failed write shows as no new entry; the page reports nothing more.
    library.WriteRecording(EventList{}, typed.name);
    // The list must hold the new entry before SelectByName can find it; if the write failed, the
    // search finds nothing and leaves the selection as it is.
    RefreshList();
    SelectByName(typed.name);
}

void CPageRec::OnRename() {
    // Taken before the dialog opens and used to the end, so the file renamed is the one whose name
    // the dialog showed.
    const std::string oldName = GetSelectedName();
    if (oldName.empty()) {
        ShowMessageBox(TopWindow(), kSelectFirst, BoxIcon::Information);
        return;
    }
    CTextInputDlg dialog("重命名", "新文件名:", oldName, Hwnd());
    if (dialog.DoModal() != IDOK) return;
    const TypedName typed = JudgeRename(dialog.m_text, oldName);
    if (!AcceptTypedName(typed)) return;
    RecordingsLibrary& library = host_.Recordings();
    if (!library.RenameRecording(oldName, typed.name)) {
        ShowMessageBox(TopWindow(), "重命名失败。", BoxIcon::Error);
        return;
    }
    RefreshList();
    SelectByName(typed.name);
}

void CPageRec::OnDelete() {
    const std::string name = GetSelectedName();
    if (name.empty()) {
        ShowMessageBox(TopWindow(), kSelectFirst, BoxIcon::Information);
        return;
    }
    // False means the user did not confirm; the file and the list stay as they are.
    if (!ShowMessageBox(TopWindow(), "确定删除 " + name + " 吗？", BoxIcon::Question)) return;
    if (!host_.Recordings().DeleteRecording(name)) {
        ShowMessageBox(TopWindow(), "删除失败。", BoxIcon::Error);
        return;
    }
    // Nothing stays selected, even where the folder holds the name in another case.
    SelectListEntry(Hwnd(), IDC_REC_LIST, -1);
    // With the selection cleared, this refill has no name to look for and leaves the list
    // unselected.
    RefreshList();
}

void CPageRec::OnBind() {
    const std::string name = GetSelectedName();
    if (name.empty()) {
        ShowMessageBox(TopWindow(), "请先选择一个录制文件，再点绑定。", BoxIcon::Information);
        return;
    }
    CPageMacro* macroPage = host_.MacroPage();
    if (!macroPage) return;  // only while the main window is being built
    // A refused binding leaves the slots unchanged, so returning here skips a pointless save.
    if (!macroPage->BindToFreeKeySlot(name)) {
        ShowMessageBox(TopWindow(), "键鼠宏的按键槽已满，请先清空一个。", BoxIcon::Information);
        return;
    }
    // Saved at once, so the binding does not wait for a later save of the settings.
    host_.SaveAllSettings();
    ShowMessageBox(TopWindow(), "已在「键鼠宏」中绑定：按 F6 执行 " + name + "\n可切换到键鼠宏页修改触发键。",
                   BoxIcon::Information);
}

}  // namespace klikzo::ui
