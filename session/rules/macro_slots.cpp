#include "session/rules/macro_slots.h"

#include "model/key_names.h"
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
    for (int i = 0; i < keySlots && i < static_cast<int>(keyChoices.size()); ++i) {
        if (keyChoices[static_cast<size_t>(i)] == kNoKeyName) return kFirstKeySlot + i;
    }
    return -1;
}

int StoredChoiceIndex(const std::vector<std::string>& entries, const std::string& stored) {
    return stored.empty() ? 0 : ChoiceIndexOrFirst(entries, stored);
}

}  // namespace klikzo
