#pragma once

#include <string>
#include <vector>

namespace klikzo::ui {

// Slots 0 to 2 are the left, right and middle mouse buttons, 3 to 5 the three
// keyboard slots; the same numbers index the settings' "macros" and "macro_files".
constexpr int kMacroSlotCount = 6;
constexpr int kFirstKeySlot = 3;

// Entry 0 of every recording list: the slot plays nothing.
extern const char kNoRecordingChoice[];

// The drop-down lists of one slot; 0 where it has none (a mouse slot's key,
// both for a number that is no slot).
struct MacroSlotLists {
    int keyList;
    int fileList;
};
MacroSlotLists ListsOfMacroSlot(int slot);

// kNoRecordingChoice, then the recording names in their order.
std::vector<std::string> RecordingChoices(const std::vector<std::string>& names);

// `keyChoices` are the chosen texts of the key lists of slots 3, 4, 5 in order.
// The first slot whose text is exactly kNoKeyName, or -1 when all hold a key.
int FirstFreeKeySlot(const std::vector<std::string>& keyChoices);

// The entry a stored setting selects: empty text, and text that no entry
// equals ignoring ASCII case, select entry 0.
int StoredChoiceIndex(const std::vector<std::string>& entries, const std::string& stored);

}  // namespace klikzo::ui
