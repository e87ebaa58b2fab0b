/*
 * Assigns recordings to mouse and keyboard slots through drop-down lists, with ListsOfMacroSlot
 * mapping a slot to its controls. Key names are filled in once at start-up, recordings by
 * RefreshFileChoices. Both must be filled before LoadFromSettings, because the base page looks up
 * stored texts among the entries it kept from the last fill. Starting and stopping go to the
 * session.
 */
#include "ui/pages/macro_page.h"

#include <vector>

#include "session/rules/macro_slots.h"
#include "model/key_names.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/forms/macro_page_lists.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

MacroPage::MacroPage(Session& session) : Page(MacroPageForm(), session) {}

const std::vector<FieldBinding>& MacroPage::Bindings() const {
    // The lambda runs once, on the first call. A slot without a key list adds one binding, a slot
    // with one adds two, and each carries its slot number so that the base page uses the per-slot
    // tables.
    static const std::vector<FieldBinding> bindings = [] {
        std::vector<FieldBinding> all;
        for (int slot = 0; slot < kMacroSlotCount; ++slot) {
            const MacroSlotLists lists = ListsOfMacroSlot(slot);
            if (lists.keyList != 0) all.push_back({Setting::Macros, lists.keyList, FieldBinding::Kind::Choice, slot});
            all.push_back({Setting::MacroFiles, lists.fileList, FieldBinding::Kind::Choice, slot});
        }
        return all;
    }();
    return bindings;
}

bool MacroPage::OnInitDialog() {
    Page::OnInitDialog();
    // The key lists are filled here, once; the recording lists whenever the recordings change.
    for (int slot = kFirstKeySlot; slot < kMacroSlotCount; ++slot) {
        FillChoices(ListsOfMacroSlot(slot).keyList, KeyChoiceNames(), kNoKeyName);
    }
    return true;
}

void MacroPage::RefreshFileChoices() {
    const std::vector<std::string> entries = RecordingChoices(session_.Recordings().ListRecordings());
    // Row by row: the mouse slot, then the keyboard slot beside it.
    for (int row = 0; row < kFirstKeySlot; ++row) {
        // Row 0 handles slots 0 and kFirstKeySlot, row 1 the two after those, and so on.
        for (const int slot : {row, row + kFirstKeySlot}) {
            const int list = ListsOfMacroSlot(slot).fileList;
            // Read before the refill, which replaces the entries and with them the choice. A list
            // with nothing chosen yet falls back to the entry for no recording.
            std::string current = ChoiceText(list);
            if (current.empty()) current = kNoRecordingChoice;
            FillChoices(list, entries, current);
        }
    }
}

MacroSlotFields MacroPage::ReadSlots() const {
    MacroSlotFields fields;
    for (int slot = 0; slot < kMacroSlotCount; ++slot) {
        const MacroSlotLists lists = ListsOfMacroSlot(slot);
        // A slot without a key list keeps the default value in `keys`.
        if (lists.keyList != 0) fields.keys[static_cast<size_t>(slot)] = ChoiceText(lists.keyList);
        fields.files[static_cast<size_t>(slot)] = ChoiceText(lists.fileList);
    }
    return fields;
}

void MacroPage::SetSlot(int slot, const std::string& key, const std::string& recording) {
    const MacroSlotLists lists = ListsOfMacroSlot(slot);
    // A slot without a recording list is ignored altogether.
    if (lists.fileList == 0) return;
    if (lists.keyList != 0) ChooseMatching(lists.keyList, key);
    ChooseMatching(lists.fileList, recording);
}

void MacroPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_MACRO_START_ALL) {
        session_.StartMacros();
    } else if (id == IDC_MACRO_STOP_ALL) {
        session_.StopMacros();
    }
}

}  // namespace klikzo::ui
