#pragma once

#include "storage/settings_table.h"

namespace klikzo::ui {

// The drop-down lists of one slot; 0 where it has none (a mouse slot's key,
// both for a number that is no slot).
struct MacroSlotLists {
    int keyList;
    int fileList;
};
MacroSlotLists ListsOfMacroSlot(int slot);

}  // namespace klikzo::ui
