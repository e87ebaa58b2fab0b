#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

int TabCount(HWND tabs);
int CurrentTab(HWND tabs);  // -1 when none is selected
// Selects a tab the way a click on it does: without TCS_BUTTONS, TCM_SETCURFOCUS makes the tab
// control itself send TCN_SELCHANGING and TCN_SELCHANGE to its parent. A WM_NOTIFY made here
// could not carry its NMHDR into another process.
void SelectTab(HWND tabs, int index);
// The captions, read through a buffer in Klikzo's own memory: TCM_GETITEM is not carried
// across processes. Klikzo must have the driver's bitness.
std::vector<std::wstring> TabCaptions(HWND tabs);

}  // namespace driver
