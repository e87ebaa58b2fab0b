#include "ui/pages/choice_list.h"

#include "ui/framework/controls.h"
#include "session/rules/choice_rules.h"

namespace klikzo::ui {

void FillChoiceList(HWND dialog, int id, const std::vector<std::string>& entries,
                    const std::string& current) {
    ResetChoices(dialog, id, entries);
    Choose(dialog, id, ChoiceIndexOrFirst(entries, current));
}

std::string GetChoiceText(HWND dialog, int id) {
    // Messages to a missing control answer 0, which would read as entry 0.
    if (!GetDlgItem(dialog, id)) return {};
    const int index = ChosenIndex(dialog, id);
    return index < 0 ? std::string() : ChoiceText(dialog, id, index);
}

std::vector<std::string> ChoiceEntries(HWND dialog, int id) {
    std::vector<std::string> entries;
    if (!GetDlgItem(dialog, id)) return entries;
    const int count = ChoiceCount(dialog, id);
    for (int i = 0; i < count; ++i) entries.push_back(ChoiceText(dialog, id, i));
    return entries;
}

bool ChooseMatching(HWND dialog, int id, const std::string& text) {
    const int index = FindIgnoringAsciiCase(ChoiceEntries(dialog, id), text);
    if (index < 0) return false;
    Choose(dialog, id, index);
    return true;
}

}  // namespace klikzo::ui
