/*
 * Handles the commands on recording files: making, renaming, deleting, restoring and binding one
 * to a macro slot. Each reads the window's selection or asks for a name, has the library change
 * the file, and only then updates the lists. Renaming and deleting also carry the change into the
 * macro slots that name the file, and the settings are saved when a slot was changed.
 */
#include "session/recording_files.h"

#include "model/key_names.h"
#include "session/rules/macro_slots.h"

namespace klikzo {

namespace {

constexpr char kSelectFirst[] = "请先选择一个录制文件。";
// The message in Bind spells this key out in its text, so the two must be changed together.
constexpr char kBoundKey[] = "F6";

}  // namespace

RecordingFiles::RecordingFiles(AppView& view, RecordingsLibrary& recordings, SettingsKeeper& settings)
    : view_(view), recordings_(recordings), settings_(settings) {}

// The shared check for typed names: a name to ignore ends the command silently, while an unsafe or
// taken one is explained. New and Rename go on only after true.
bool RecordingFiles::Accept(const TypedName& typed) {
    if (typed.verdict == TypedNameVerdict::Ignore) return false;
    if (typed.verdict == TypedNameVerdict::Unsafe) {
        view_.ShowMessage(kUnsafeRecordingName, BoxKind::Warning);
        return false;
    }
    if (recordings_.RecordingExists(typed.name)) {
        view_.ShowMessage("文件 " + typed.name + " 已存在。", BoxKind::Warning);
        return false;
    }
    return true;
}

void RecordingFiles::New() {
    const auto typed = view_.AskForText("新建录制", "输入文件名（可省略 .txt）:", "");
    if (!typed) return;
    const TypedName name = JudgeNewName(*typed);
    if (!Accept(name)) return;
    // An empty list is written, so the file exists and can be selected before anything is
    // recorded.
    if (!recordings_.WriteRecording(EventList{}, name.name)) {
        view_.ShowMessage("无法在录制文件夹中创建 " + name.name + "。", BoxKind::Error);
        return;
    }
    view_.RefreshRecordingLists();
    view_.SelectRecording(name.name);
}

void RecordingFiles::Rename() {
    const std::string oldName = view_.ReadRecordingFields().selected;
    if (oldName.empty()) {
        view_.ShowMessage(kSelectFirst, BoxKind::Information);
        return;
    }
    const auto typed = view_.AskForText("重命名", "新文件名:", oldName);
    if (!typed) return;
    const TypedName name = JudgeRename(*typed, oldName);
    if (!Accept(name)) return;
    // Read before the lists are refilled, which lose the old name.
    const MacroSlotFields slots = view_.ReadMacroSlots();
    // The file is renamed before any slot is touched, so a failure leaves the bindings pointing at
    // the old name, which still exists.
    if (!recordings_.RenameRecording(oldName, name.name)) {
        view_.ShowMessage("重命名失败。", BoxKind::Error);
        return;
    }
    view_.RefreshRecordingLists();
    view_.SelectRecording(name.name);
    // The slot numbers index both the files and the keys read above. Each bound slot keeps its key
    // and gets only the new file name.
    const std::vector<int> bound = SlotsBoundTo({slots.files.begin(), slots.files.end()}, oldName);
    for (const int slot : bound) view_.ShowMacroSlot(slot, slots.keys[static_cast<size_t>(slot)], name.name);
    if (!bound.empty()) SaveSlots();
}

void RecordingFiles::SaveSlots() {
    if (!settings_.SaveAll()) view_.ShowMessage(settings_.NotSavedText(), BoxKind::Warning);
}

void RecordingFiles::Delete() {
    const std::string name = view_.ReadRecordingFields().selected;
    if (name.empty()) {
        view_.ShowMessage(kSelectFirst, BoxKind::Information);
        return;
    }
    // The slots are read before the question, because it names the macros that would be emptied,
    // and before the lists are refilled. The same numbers then serve to clear them.
    const MacroSlotFields slots = view_.ReadMacroSlots();
    const std::vector<int> bound = SlotsBoundTo({slots.files.begin(), slots.files.end()}, name);
    std::string triggers;
    // Trigger names are joined with "、" between them and none before the first.
    for (const int slot : bound) {
        triggers +=
            (triggers.empty() ? "" : "、") + SlotTriggerName(slot, slots.keys[static_cast<size_t>(slot)]);
    }
    const std::string question =
        bound.empty() ? "确定删除 " + name + " 吗？"
                      : name + " 已绑定到宏（" + triggers + "），删除后该宏将被清空。确定删除吗？";
    // A refusal leaves both the file and the slots untouched.
    if (!view_.ShowMessage(question, BoxKind::Question)) return;
    if (!recordings_.DeleteRecording(name)) {
        view_.ShowMessage("删除失败。", BoxKind::Error);
        return;
    }
    // Nothing stays chosen, even where the folder holds the name in another case.
    view_.SelectRecording("");
    view_.RefreshRecordingLists();
    // The key goes too: the slot is free for the next binding.
    for (const int slot : bound) view_.ShowMacroSlot(slot, kNoKeyName, kNoRecordingChoice);
    if (!bound.empty()) SaveSlots();
}

// Asks no question first, since restoring once more swaps the two versions back. A missing
// previous version is told apart from a failed restore, so the user knows which it was.
void RecordingFiles::Restore() {
    const std::string name = view_.ReadRecordingFields().selected;
    if (name.empty()) {
        view_.ShowMessage(kSelectFirst, BoxKind::Information);
        return;
    }
    if (!recordings_.HasPreviousVersion(name)) {
        view_.ShowMessage(name + " 没有可恢复的上一版本。", BoxKind::Information);
        return;
    }
    if (!recordings_.RestorePreviousVersion(name)) {
        view_.ShowMessage("恢复失败，" + name + " 没有改变。", BoxKind::Error);
        return;
    }
    view_.ShowStatus(EngineStatus::Completed, "已恢复 " + name + " 的上一版本，再点恢复可换回");
}

void RecordingFiles::Bind() {
    const std::string name = view_.ReadRecordingFields().selected;
    if (name.empty()) {
        view_.ShowMessage("请先选择一个录制文件，再点绑定。", BoxKind::Information);
        return;
    }
    const MacroSlotFields slots = view_.ReadMacroSlots();
    // Only the key slots are searched, from kFirstKeySlot on; the slots before it are not offered.
    // The result is passed on as a slot number with nothing added, and a negative one means that
    // none is free.
    const int slot =
        FirstFreeKeySlot(std::vector<std::string>(slots.keys.begin() + kFirstKeySlot, slots.keys.end()));
    if (slot < 0) {
        view_.ShowMessage("键鼠宏的按键槽已满，请先清空一个。", BoxKind::Information);
        return;
    }
    // A recording made since the lists were filled must be among the entries.
    view_.RefreshRecordingLists();
    view_.ShowMacroSlot(slot, kBoundKey, name);
    const std::string bound = "已在「键鼠宏」中绑定：按 F6 执行 " + name + "\n可切换到键鼠宏页修改触发键。";
    // The binding stays in the window even when the settings could not be saved; the message then
    // tells of both.
    if (!settings_.SaveAll()) {
        view_.ShowMessage(bound + "\n" + settings_.NotSavedText(), BoxKind::Warning);
        return;
    }
    view_.ShowMessage(bound, BoxKind::Information);
}

}  // namespace klikzo
