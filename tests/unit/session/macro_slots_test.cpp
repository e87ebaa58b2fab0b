/*
 * Checks the lists behind the macro slots: the recordings offered, the first key slot still free,
 * and the entry a stored choice selects. Entry 0 doubles as the fallback when a stored choice
 * matches nothing.
 */
#include "session/rules/macro_slots.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/key_names.h"

namespace klikzo {
namespace {

TEST(MacroSlots, RecordingChoicesStartWithNothing) {
    EXPECT_EQ(RecordingChoices({}), std::vector<std::string>{"什么都不执行"});
    // The recordings keep the order they are given in; they are not sorted here.
    EXPECT_EQ(RecordingChoices({"b.txt", "a.txt"}),
              (std::vector<std::string>{"什么都不执行", "b.txt", "a.txt"}));
}

TEST(MacroSlots, FirstFreeKeySlotIsTheFirstShowingExactlyNoKey) {
    const std::string none = kNoKeyName;
    // The list holds the key slots only, which start at slot 3, so a free entry at position 1
    // gives slot 4. With none free the result is -1.
    const struct {
        std::vector<std::string> keys;
        int slot;
    } cases[] = {
        {{"A", none, none}, 4},  // the default settings
        {{none, none, none}, 3},      {{"A", "F6", none}, 5},
        {{"A", "F6", "F6"}, -1},      {{"", "", none}, 5},  // a list with nothing chosen is not free
        {{none + " ", "A", "B"}, -1}, {{}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstFreeKeySlot(c.keys), c.slot) << ::testing::PrintToString(c.keys);
}

TEST(MacroSlots, StoredChoiceSelectsItsEntryOrEntryZero) {
    const std::vector<std::string> entries = RecordingChoices({"a.txt", "Demo.txt"});
    const struct {
        const char* stored;
        int index;
    } cases[] = {
        {"", 0}, {"什么都不执行", 0}, {"demo.TXT", 2}, {"a.txt", 1}, {"gone.txt", 0}, {"a", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredChoiceIndex(entries, c.stored), c.index) << c.stored;

    EXPECT_EQ(StoredChoiceIndex(KeyChoiceNames(), "f6"), StoredChoiceIndex(KeyChoiceNames(), "F6"));
    // The comparison above would also hold if both spellings fell back to entry 0; this rules that
    // out.
    EXPECT_NE(StoredChoiceIndex(KeyChoiceNames(), "F6"), 0);
    EXPECT_EQ(StoredChoiceIndex(KeyChoiceNames(), "F13"), 0);
}

}  // namespace
}  // namespace klikzo
