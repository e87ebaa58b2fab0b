/*
 * Fills drop-down lists and reads or changes their choice, keeping no state: the control itself
 * holds the entries, and texts are turned into indexes by the matching rules.
 */
#include "ui/pages/choice_list.h"

#include "ui/framework/controls.h"
#include "session/rules/choice_rules.h"

namespace klikzo::ui {

void FillChoiceList(HWND dialog, int id, const std::vector<std::string>& entries,
                    const std::string& current) {
    ResetEntries(dialog, id, ListKind::DropDown, entries);
    // Chosen after the reset, since the index counts in the new entries.
    SelectEntry(dialog, id, ListKind::DropDown, ChoiceIndexOrFirst(entries, current));
}

std::string GetChoiceText(HWND dialog, int id) {
    // Messages to a missing control answer 0, which would read as entry 0.
    if (!GetDlgItem(dialog, id)) return {};
    const int index = SelectedEntry(dialog, id, ListKind::DropDown);
    // A negative index means that nothing is chosen.
    return index < 0 ? std::string() : EntryText(dialog, id, ListKind::DropDown, index);
}

std::vector<std::string> ChoiceEntries(HWND dialog, int id) {
    std::vector<std::string> entries;
    if (!GetDlgItem(dialog, id)) return entries;
    const int count = EntryCount(dialog, id, ListKind::DropDown);
    for (int i = 0; i < count; ++i) entries.push_back(EntryText(dialog, id, ListKind::DropDown, i));
    return entries;
}

bool ChooseMatching(HWND dialog, int id, const std::string& text) {
    // The entries are read back in list order, so the index found is also the index in the
    // control.
    const int index = FindIgnoringAsciiCase(ChoiceEntries(dialog, id), text);
    if (index < 0) return false;
    SelectEntry(dialog, id, ListKind::DropDown, index);
    return true;
}

}  // namespace klikzo::ui
