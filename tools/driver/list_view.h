#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// A report-style list view's rows, each its cells, read through a buffer in Klikzo's own
// memory as the tab captions are.
std::vector<std::vector<std::wstring>> ListViewRows(HWND list);
// Rows to choose: one row, or a run of rows from `first` to `last`.
struct RowRun {
    int first;
    int last;
};
// Chooses exactly these rows (none for an empty list) as a user's clicks do, sent to the
// list at each row's middle, scrolled into sight first: a click on the first, a Ctrl+click
// on each other row, a run with a Shift+click at its end. None: a click and a Ctrl+click on
// the first row.
void ListViewChoose(HWND list, const std::vector<RowRun>& runs);
// Whether the row is chosen: the list asks its window when the window keeps the selection.
bool ListViewRowChosen(HWND list, int row);

}  // namespace driver
