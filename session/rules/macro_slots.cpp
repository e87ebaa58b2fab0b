/*
 * Links macro slots to recordings and keys: builds the recording list, finds slots by key or by
 * recording, and names their triggers. Entry 0 of the list is the "nothing" choice, and
 * StoredChoiceIndex falls back to it.
 */
#include "session/rules/macro_slots.h"

#include "model/key_names.h"
#include "platform/ascii.h"
#include "session/rules/choice_rules.h"

namespace klikzo {

const char kNoRecordingChoice[] = "什么都不执行";

std::vector<std::string> RecordingChoices(const std::vector<std::string>& names) {
    std::vector<std::string> entries;
    entries.reserve(names.size() + 1);
    entries.emplace_back(kNoRecordingChoice);
    entries.insert(entries.end(), names.begin(), names.end());
    return entries;
}

int FirstFreeKeySlot(const std::vector<std::string>& keyChoices) {
    const int keySlots = kMacroSlotCount - kFirstKeySlot;
    // Position i in the list is slot kFirstKeySlot + i: if the second text is the first to equal
    // kNoKeyName, the result is slot 4. A shorter list ends the search early.
    for (int i = 0; i < keySlots && i < static_cast<int>(keyChoices.size()); ++i) {
        if (keyChoices[static_cast<size_t>(i)] == kNoKeyName) return kFirstKeySlot + i;
    }
    return -1;
}

std::vector<int> SlotsBoundTo(const std::vector<std::string>& files, const std::string& name) {
    std::vector<int> slots;
    // An empty name must match nothing; otherwise it would equal the entry of each slot that has
    // no recording.
    for (size_t slot = 0; slot < files.size() && !name.empty(); ++slot) {
        if (platform::EqualsIgnoringAsciiCase(files[slot], name)) slots.push_back(static_cast<int>(slot));
    }
    return slots;
}

std::string SlotTriggerName(int slot, const std::string& key) {
    static const char* const kButtons[] = {"鼠标左键", "鼠标右键", "鼠标中键"};
    static_assert(sizeof kButtons / sizeof kButtons[0] == kFirstKeySlot, "one name for each button slot");
    // The slot must not be negative, as it indexes the array directly.
    if (slot < kFirstKeySlot) return kButtons[slot];
    return key.empty() || key == kNoKeyName ? "键盘" : "键盘 " + key;
}

int StoredChoiceIndex(const std::vector<std::string>& entries, const std::string& stored) {
    return stored.empty() ? 0 : ChoiceIndexOrFirst(entries, stored);
}

}  // namespace klikzo
