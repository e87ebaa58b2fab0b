#pragma once

#include <string>
#include <vector>

#include "storage/settings_table.h"

namespace klikzo {

// Macro slots are numbered as kMacroSlotCount and kFirstKeySlot say; the same
// numbers index the settings' "macros" and "macro_files".

// Entry 0 of every recording list: the slot plays nothing.
extern const char kNoRecordingChoice[];

// kNoRecordingChoice, then the recording names in their order.
std::vector<std::string> RecordingChoices(const std::vector<std::string>& names);

// `keyChoices` are the chosen texts of the key lists of slots 3, 4, 5 in order.
// The first slot whose text is exactly kNoKeyName, or -1 when all hold a key.
int FirstFreeKeySlot(const std::vector<std::string>& keyChoices);

// The slots whose recording is `name`, compared ignoring ASCII case as the file system does.
std::vector<int> SlotsBoundTo(const std::vector<std::string>& files, const std::string& name);

// What fires a slot, for the user: "鼠标左键", or "键盘 F6" (just "键盘" without a key).
std::string SlotTriggerName(int slot, const std::string& key);

// The entry a stored setting selects: empty text, and text that no entry
// equals ignoring ASCII case, select entry 0.
int StoredChoiceIndex(const std::vector<std::string>& entries, const std::string& stored);

}  // namespace klikzo
