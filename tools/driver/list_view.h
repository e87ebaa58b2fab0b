#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// A report-style list view's rows, each its cells, read through a buffer in Klikzo's own
// memory as the tab captions are.
std::vector<std::vector<std::wstring>> ListViewRows(HWND list);
// The chosen row, -1 for none.
int ListViewChosen(HWND list);

}  // namespace driver
