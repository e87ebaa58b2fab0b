#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// A report-style list view's rows, each its cells, read through a buffer in Klikzo's own
// memory as the tab captions are.
std::vector<std::vector<std::wstring>> ListViewRows(HWND list);
// Chooses exactly these rows (none for an empty list), each through LVM_SETITEMSTATE in
// Klikzo's own memory, so that the list tells its window as a user's Ctrl+click does.
void ListViewChoose(HWND list, const std::vector<int>& rows);
// The chosen row, -1 for none.
int ListViewChosen(HWND list);

}  // namespace driver
