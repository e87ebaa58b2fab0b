/*
 * Maps a slot number to its control ids by table position, so the rows must stay in slot order:
 * slot 3 is the first with a key list.
 */
#include "ui/forms/macro_page_lists.h"

#include "ui/forms/control_ids.h"

namespace klikzo::ui {

MacroSlotLists ListsOfMacroSlot(int slot) {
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

}  // namespace klikzo::ui
