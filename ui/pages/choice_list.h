#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace klikzo::ui {

// Drop-down list operations shared by the pages.

// Replaces the entries (in the given order) and chooses the first equal to
// `current` ignoring ASCII case, or entry 0.
void FillChoiceList(HWND dialog, int id, const std::vector<std::string>& entries, const std::string& current);

// The chosen entry's text; empty when the list does not exist or nothing is chosen.
std::string GetChoiceText(HWND dialog, int id);

// The texts of all entries, in order.
std::vector<std::string> ChoiceEntries(HWND dialog, int id);

// Chooses the first entry equal to `text` ignoring ASCII case; with none, the
// choice stays as it was. True when one was chosen.
bool ChooseMatching(HWND dialog, int id, const std::string& text);

}  // namespace klikzo::ui
