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

// Drop-down lists (combo boxes) and list boxes alike.
enum class ListKind { DropDown, ListBox };
void ResetEntries(HWND dialog, int id, ListKind kind, const std::vector<std::string>& entries);
int EntryCount(HWND dialog, int id, ListKind kind);
std::string EntryText(HWND dialog, int id, ListKind kind, int index);
// The chosen entry's index, or -1.
int SelectedEntry(HWND dialog, int id, ListKind kind);
// -1 chooses none.
void SelectEntry(HWND dialog, int id, ListKind kind, int index);

// Whether a push button shows all of this text on one line, in its own font.
bool ButtonTextFits(HWND button, const std::string& text);

// A control's rectangle in the dialog's client pixels; empty when it does not exist.
RECT ItemRect(HWND dialog, int id);

}  // namespace klikzo::ui
