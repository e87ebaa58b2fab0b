#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// How long a window of Klikzo may take to answer a sent message.
constexpr UINT kAnswerMs = 5000;

// Sends a message and gives the answer; a window that does not answer in time is a Failure.
LRESULT Ask(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
// Posts a message: the handler may open a modal box, which would hold a sent message.
void Tell(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
// Posts WM_COMMAND with the control's id, `code` and the control itself to its parent.
void NotifyParent(HWND control, WORD code);

std::wstring ReadText(HWND control);
void WriteText(HWND control, const std::wstring& text);

enum class ListKind { None, ComboBox, ListBox };
ListKind ListKindOf(HWND control);

struct Entry {
    std::wstring text;
    bool selected;
};
std::vector<Entry> ReadEntries(HWND control, ListKind kind);

}  // namespace driver
