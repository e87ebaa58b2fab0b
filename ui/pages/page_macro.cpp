/*
 * Ties recordings to mouse and keyboard slots through drop-down lists, and passes start and stop
 * to the host. The lists hold the only copy of the choices on the page: saving, refilling and the
 * slot getters read them back from the controls. Entries have to be in place before a stored
 * choice can be selected, which sets the order of the steps at start-up. BindToFreeKeySlot builds
 * on the same refill and slot methods.
 */
#include "ui/pages/page_macro.h"

#include <vector>

#include "storage/key_names.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"
#include "ui/pages/choice_list.h"
#include "ui/rules/macro_slots.h"

namespace klikzo::ui {

namespace {

// Mouse slots are numbered from 0, so the index of the first keyboard slot is also their count.
constexpr int kMouseSlots = kFirstKeySlot;
constexpr char kBoundKey[] = "F6";

}  // namespace

CPageMacro::CPageMacro(PageHost& host) : CPageBase(MacroPageForm(), host) {}

bool CPageMacro::OnInitDialog() {
    CPageBase::OnInitDialog();
    for (int slot = kFirstKeySlot; slot < kMacroSlotCount; ++slot) {
        FillChoiceList(Hwnd(), ListsOfMacroSlot(slot).keyList, key_choice_names(), kNoKeyName);
    }
    // Must come before LoadFromSettings, which looks up the stored recordings among the entries
    // already in the lists.
    RefreshFileChoices();
    LoadFromSettings();
    return true;
}

void CPageMacro::RefreshFileChoices() {
    const std::vector<std::string> entries = RecordingChoices(host_.Recordings().ListRecordings());
    // Row by row: the mouse slot, then the keyboard slot beside it.
    for (int row = 0; row < kMouseSlots; ++row) {
        for (const int slot : {row, row + kFirstKeySlot}) {
            const int list = ListsOfMacroSlot(slot).fileList;
            // Read before FillChoiceList replaces the entries, so the choice survives if it is
            // still listed.
            std::string current = GetChoiceText(Hwnd(), list);
            if (current.empty()) current = kNoRecordingChoice;
            FillChoiceList(Hwnd(), list, entries, current);
        }
    }
}

void CPageMacro::LoadFromSettings() {
    const ConfigDocument& settings = host_.Settings();
    for (int slot = 0; slot < kMacroSlotCount; ++slot) {
        const MacroSlotLists lists = ListsOfMacroSlot(slot);
        if (lists.keyList != 0) {
            const std::string key = settings.GetMacroKey(slot);
            // No stored key selects the entry for no key. A stored key that is not in the list
            // ends at entry 0.
            FillChoiceList(Hwnd(), lists.keyList, key_choice_names(), key.empty() ? kNoKeyName : key);
        }
        const std::vector<std::string> files = ChoiceEntries(Hwnd(), lists.fileList);
        Choose(Hwnd(), lists.fileList, StoredChoiceIndex(files, settings.GetMacroFile(slot)));
    }
}

void CPageMacro::SaveToSettings() {
    ConfigDocument& settings = host_.Settings();
    // Each pass saves a mouse slot and its keyboard partner: row 1 writes the file of slot 1, then
    // the key and file of slot 1 + kFirstKeySlot. No key is written for mouse slots.
    for (int row = 0; row < kMouseSlots; ++row) {
        const int keySlot = row + kFirstKeySlot;
        settings.SetMacroFile(row, GetSlotFile(row));
        settings.SetMacroKey(keySlot, GetSlotKey(keySlot));
        settings.SetMacroFile(keySlot, GetSlotFile(keySlot));
    }
}

std::string CPageMacro::GetSlotKey(int slot) const {
    const int list = ListsOfMacroSlot(slot).keyList;
    // A slot without a key list, such as a mouse slot, gives an empty text.
    return list != 0 ? GetChoiceText(Hwnd(), list) : std::string();
}

std::string CPageMacro::GetSlotFile(int slot) const {
    const int list = ListsOfMacroSlot(slot).fileList;
    return list != 0 ? GetChoiceText(Hwnd(), list) : std::string();
}

void CPageMacro::SetSlot(int slot, const std::string& key, const std::string& recording) {
    const MacroSlotLists lists = ListsOfMacroSlot(slot);
    if (lists.fileList == 0) return;
    // The two lists are set independently, so a key that is not found does not stop the recording
    // from being chosen.
    if (lists.keyList != 0) ChooseMatching(Hwnd(), lists.keyList, key);
    ChooseMatching(Hwnd(), lists.fileList, recording);
}

bool CPageMacro::BindToFreeKeySlot(const std::string& recording) {
    std::vector<std::string> keys;
    for (int slot = kFirstKeySlot; slot < kMacroSlotCount; ++slot) keys.push_back(GetSlotKey(slot));
    const int slot = FirstFreeKeySlot(keys);
    // With no slot free, nothing on the page has been changed yet.
    if (slot < 0) return false;
    // A recording made since the lists were filled must be among the entries.
    RefreshFileChoices();
    // Changes the lists only; the settings follow when SaveToSettings runs.
    SetSlot(slot, kBoundKey, recording);
    return true;
}

void CPageMacro::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_MACRO_START_ALL) {
        host_.StartMacros();
    } else if (id == IDC_MACRO_STOP_ALL) {
        host_.StopMacros();
    }
}

}  // namespace klikzo::ui
