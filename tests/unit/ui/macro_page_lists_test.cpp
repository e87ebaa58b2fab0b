#include "ui/forms/macro_page_lists.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"

namespace klikzo::ui {
namespace {

TEST(MacroSlots, EachSlotHasItsOwnListsOfTheMacroPage) {
    const struct {
        int slot, keyList, fileList;
    } cases[] = {
        {0, 0, IDC_MACRO_FILE_LEFT},
        {1, 0, IDC_MACRO_FILE_RIGHT},
        {2, 0, IDC_MACRO_FILE_MIDDLE},
        {3, IDC_MACRO_KEY_1, IDC_MACRO_FILE_1},
        {4, IDC_MACRO_KEY_2, IDC_MACRO_FILE_2},
        {5, IDC_MACRO_KEY_3, IDC_MACRO_FILE_3},
        {-1, 0, 0},
        {6, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const MacroSlotLists lists = ListsOfMacroSlot(c.slot);
        EXPECT_EQ(lists.keyList, c.keyList);
        EXPECT_EQ(lists.fileList, c.fileList);
    }

    // Every list the mapping names is a drop-down list of the page, none named twice.
    std::set<int> seen;
    for (int slot = 0; slot < kMacroSlotCount; ++slot) {
        for (const int id : {ListsOfMacroSlot(slot).keyList, ListsOfMacroSlot(slot).fileList}) {
            if (id == 0) continue;
            EXPECT_TRUE(seen.insert(id).second) << id;
            const ControlForm* control = MacroPageForm().Find(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(control->kind, ControlKind::DropDownList) << id;
        }
    }
    EXPECT_EQ(seen.size(), 9u);
}

}  // namespace
}  // namespace klikzo::ui
