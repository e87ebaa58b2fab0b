#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace klikzo::ui {

// Controls of a dialog addressed by id, with text in UTF-8.
std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& text);
std::string ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::string& text);

// Checked means exactly BST_CHECKED, not indeterminate.
bool IsItemChecked(HWND dialog, int id);
void SetItemChecked(HWND dialog, int id, bool checked);
void EnableItem(HWND dialog, int id, bool enable);

// Drop-down lists (combo boxes) and list boxes.
void ResetChoices(HWND dialog, int id, const std::vector<std::string>& entries);
int ChoiceCount(HWND dialog, int id);
std::string ChoiceText(HWND dialog, int id, int index);
// The chosen entry's index, or -1.
int ChosenIndex(HWND dialog, int id);
void Choose(HWND dialog, int id, int index);

void ResetListEntries(HWND dialog, int id, const std::vector<std::string>& entries);
int ListSelection(HWND dialog, int id);
std::string ListEntryText(HWND dialog, int id, int index);
int ListCount(HWND dialog, int id);
void SelectListEntry(HWND dialog, int id, int index);

// A control's rectangle in the dialog's client pixels; empty when it does not exist.
RECT ItemRect(HWND dialog, int id);

}  // namespace klikzo::ui
