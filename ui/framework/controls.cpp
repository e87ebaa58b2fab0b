/*
 * Wraps Win32 control calls so that callers work with a dialog, a control id and UTF-8 text. Ids
 * are resolved in FindItem, and text is converted to UTF-16 on the way in and back on the way out.
 * The list functions serve both drop-downs and list boxes by looking up the message numbers for
 * the given kind. A control that is not found is skipped or gives a neutral result.
 */
#include "ui/framework/controls.h"

#include "platform/utf.h"
#include "ui/framework/dialog.h"
#include "ui/framework/window_dpi.h"

namespace klikzo::ui {

namespace {

// Our own dialogs answer from their kept handles.
HWND FindItem(HWND dialog, int id) {
    if (const Dialog* owner = Dialog::FromHandle(dialog)) return owner->Item(id);
    return GetDlgItem(dialog, id);
}

// A missing control answers 0, which reads as unchecked, as no entries and as an empty entry text.
LRESULT SendToItem(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = FindItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

}  // namespace

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One place more than the length, for the terminating null. The reported length may exceed the
    // real one, so the text is then cut to the number of characters copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return platform::WideToUtf8(text);
}

void SetWindowTextUtf8(HWND window, const std::string& text) { SetWindowTextW(window, platform::Utf8ToWide(text).c_str()); }

std::string ItemText(HWND dialog, int id) {
    HWND item = FindItem(dialog, id);
    return item ? WindowText(item) : std::string();
}

void SetItemText(HWND dialog, int id, const std::string& text) {
    if (HWND item = FindItem(dialog, id)) SetWindowTextUtf8(item, text);
}

// A three-state box in its indeterminate state counts as not checked.
bool IsItemChecked(HWND dialog, int id) { return SendToItem(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetItemChecked(HWND dialog, int id, bool checked) {
    SendToItem(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void EnableItem(HWND dialog, int id, bool enable) {
    if (HWND item = FindItem(dialog, id)) EnableWindow(item, enable ? TRUE : FALSE);
}

namespace {

// A drop-down list and a list box differ only in their messages' names.
struct ListMessages {
    // The tables in MessagesOf fill these fields by position, so a change of order here must be
    // made there too.
    UINT reset, add, count, textLength, text, getSelection, setSelection;
};

const ListMessages& MessagesOf(ListKind kind) {
    static const ListMessages dropDown{CB_RESETCONTENT, CB_ADDSTRING, CB_GETCOUNT, CB_GETLBTEXTLEN,
                                       CB_GETLBTEXT,    CB_GETCURSEL, CB_SETCURSEL};
    static const ListMessages listBox{LB_RESETCONTENT, LB_ADDSTRING, LB_GETCOUNT, LB_GETTEXTLEN,
                                      LB_GETTEXT,      LB_GETCURSEL, LB_SETCURSEL};
    return kind == ListKind::DropDown ? dropDown : listBox;
}

}  // namespace

// CB_ERR and LB_ERR are both -1.
void ResetEntries(HWND dialog, int id, ListKind kind, const std::vector<std::string>& entries) {
    const ListMessages& m = MessagesOf(kind);
    SendToItem(dialog, id, m.reset, 0, 0);
    for (const auto& entry : entries) {
        // The temporary wide string lives until the end of this statement, and SendMessageW
        // returns only after the message is handled, so the pointer stays valid for the call.
        SendToItem(dialog, id, m.add, 0, reinterpret_cast<LPARAM>(platform::Utf8ToWide(entry).c_str()));
    }
}

int EntryCount(HWND dialog, int id, ListKind kind) {
    return static_cast<int>(SendToItem(dialog, id, MessagesOf(kind).count, 0, 0));
}

std::string EntryText(HWND dialog, int id, ListKind kind, int index) {
    const ListMessages& m = MessagesOf(kind);
    const LRESULT length = SendToItem(dialog, id, m.textLength, static_cast<WPARAM>(index), 0);
    // Negative means there is no entry at this index; it must be caught before the length is used
    // as a size.
    if (length < 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendToItem(dialog, id, m.text, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return platform::WideToUtf8(text);
}

int SelectedEntry(HWND dialog, int id, ListKind kind) {
    const LRESULT index = SendToItem(dialog, id, MessagesOf(kind).getSelection, 0, 0);
    return index < 0 ? -1 : static_cast<int>(index);
}

// An index of -1 clears the selection. Selecting by message sends the parent no selection-change
// notification, so a caller must do any follow-up itself.
void SelectEntry(HWND dialog, int id, ListKind kind, int index) {
    SendToItem(dialog, id, MessagesOf(kind).setSelection, static_cast<WPARAM>(index), 0);
}

RECT ItemRect(HWND dialog, int id) {
    RECT rect{};
    HWND item = FindItem(dialog, id);
    if (!item) return rect;
    GetWindowRect(item, &rect);
    // Converts screen to dialog client coordinates, passing the rectangle as its two corner
    // points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool ButtonTextFits(HWND button, const std::string& text) {
    RECT client{};
    // Whenever the width cannot be measured, the text is taken to fit.
    if (!button || !GetClientRect(button, &client)) return true;
    HDC dc = GetDC(button);
    if (!dc) return true;
    // A fresh device context carries the system font, so the button's own font must be selected
    // for a true width; the old one is put back before release.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
    const std::wstring wide = platform::Utf8ToWide(text);
    SIZE size{};
    const bool measured = GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size) != 0;
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    // The margin grows with the DPI: 3 pixels a side at 96, and 5 at 144, as MulDiv rounds 4.5 up.
    const int dpi = WindowDpi(button);
    // The frame and the focus rectangle take a few pixels on either side.
    return !measured || size.cx <= client.right - 2 * MulDiv(3, dpi, 96);
}

}  // namespace klikzo::ui
