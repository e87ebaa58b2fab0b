#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tools/driver/command_line.h"

namespace driver {

constexpr int kTabsId = 1007;
constexpr int kNameFieldId = 1191;
constexpr int kBoxTextId = 0xFFFF;

std::wstring ClassOf(HWND window);
std::wstring CaptionOf(HWND window);
bool IsDialogClass(HWND window);
DWORD ProcessOf(HWND window);

// Every descendant, parents before their children.
std::vector<HWND> Descendants(HWND root);
// The descendant with this id (compared as the 16-bit id of a dialog template); a visible one
// if there are several. Null when there is none.
HWND FindDescendant(HWND root, int id);

// Klikzo's main window: a top-level dialog titled options.caption that holds the tab control.
HWND FindMainWindow(const DriverOptions& options, bool shownOnly);
// A shown message box: a top-level dialog titled options.caption with a text control
// 0xFFFF and without the tab control.
HWND FindMessageBox(const DriverOptions& options);
// A shown top-level dialog titled `caption`, other than the main window.
HWND FindDialog(const DriverOptions& options, const std::wstring& caption);
// A shown top-level dialog, other than the main window, that has the name field.
HWND FindNameDialog(const DriverOptions& options);
// The first descendant of class `className` of a shown top-level window of any class
// (another program's, such as Notepad) titled `caption`. Null when there is none.
HWND FindPartOfWindow(const std::wstring& caption, const std::wstring& className);

}  // namespace driver
