/*
 * Links macro slots to their list controls, and recording names and stored settings to list
 * entries. Entry 0 is the common fallback.
 */
#include "ui/rules/macro_slots.h"

#include "storage/key_names.h"
#include "ui/forms/control_ids.h"
#include "ui/rules/choice_rules.h"

namespace klikzo::ui {

const char kNoRecordingChoice[] = "什么都不执行";

MacroSlotLists ListsOfMacroSlot(int slot) {
    // The row number is the slot number, so the rows must stay in slot order.
    static constexpr MacroSlotLists kLists[kMacroSlotCount] = {
        {0, IDC_MACRO_FILE_LEFT},
        {0, IDC_MACRO_FILE_RIGHT},
        {0, IDC_MACRO_FILE_MIDDLE},
        {IDC_MACRO_KEY_1, IDC_MACRO_FILE_1},
        {IDC_MACRO_KEY_2, IDC_MACRO_FILE_2},
        {IDC_MACRO_KEY_3, IDC_MACRO_FILE_3},
    };
    if (slot < 0 || slot >= kMacroSlotCount) return {0, 0};
    return kLists[slot];
}

std::vector<std::string> RecordingChoices(const std::vector<std::string>& names) {
    std::vector<std::string> entries;
    entries.reserve(names.size() + 1);
    // The extra entry shifts the names by one: names[0] becomes entry 1.
    entries.emplace_back(kNoRecordingChoice);
    entries.insert(entries.end(), names.begin(), names.end());
    return entries;
}

int FirstFreeKeySlot(const std::vector<std::string>& keyChoices) {
    const int keySlots = kMacroSlotCount - kFirstKeySlot;
    // A shorter vector is searched only as far as it goes. If the first text is a key and the
    // second is kNoKeyName, i is 1 and the result is slot 4.
    for (int i = 0; i < keySlots && i < static_cast<int>(keyChoices.size()); ++i) {
        if (keyChoices[static_cast<size_t>(i)] == kNoKeyName) return kFirstKeySlot + i;
    }
    return -1;
}

int StoredChoiceIndex(const std::vector<std::string>& entries, const std::string& stored) {
    return stored.empty() ? 0 : ChoiceIndexOrFirst(entries, stored);
}

}  // namespace klikzo::ui
