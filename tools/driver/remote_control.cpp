/*
 * Talks to windows and standard controls of another process through messages. Ask sends and waits
 * for the answer, Tell posts and returns at once, and both turn a failed call into a Failure that
 * names the window. The text, combo box and list box functions build on Ask; they can pass
 * pointers to local memory, because the system itself carries the strings of these standard
 * messages across processes.
 */
#include "tools/driver/remote_control.h"

#include <algorithm>
#include <cwchar>

#include "tools/driver/failure.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

std::wstring Hex(HWND window) {
    wchar_t text[32];
    swprintf(text, 32, L"0x%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

// Text of an entry, whose length the control tells first.
std::wstring ReadEntry(HWND control, UINT lengthMessage, UINT textMessage, WPARAM index) {
    // A negative length is the control's error answer, as for an index that no longer exists, and
    // gives an empty text.
    const LRESULT length = Ask(control, lengthMessage, index);
    if (length < 0) return {};
    // The control writes a terminator too, hence one character more than the length; the resize
    // below cuts it off again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = Ask(control, textMessage, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied < 0 ? 0 : std::min(static_cast<size_t>(copied), static_cast<size_t>(length)));
    return text;
}

}  // namespace

LRESULT Ask(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    DWORD_PTR answer = 0;
    // The return value tells whether the window answered and `answer` holds what it said, so an
    // answer of 0 is not taken for a failure.
    if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG, kAnswerMs, &answer)) {
        throw Failure{kRefused, L"window " + Hex(window) + L" did not answer"};
    }
    return static_cast<LRESULT>(answer);
}

void Tell(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!PostMessageW(window, message, wparam, lparam)) {
        throw Failure{kRefused, L"cannot post to window " + Hex(window)};
    }
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent) throw Failure{kRefused, L"control " + Hex(control) + L" has no parent"};
    // A dialog's handler tells its controls apart by the id in the low word, with the notification
    // code in the high word.
    const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
    Tell(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

std::wstring ReadText(HWND control) {
    // The text may grow between the two questions: a copy that fills the whole
    // buffer may be cut short, so ask again with room to spare.
    size_t room = static_cast<size_t>(std::max<LRESULT>(Ask(control, WM_GETTEXTLENGTH), 0)) + 1;
    // For a length of 5, `room` is 6 and the buffer holds 7. A copy of 5 leaves space and is
    // accepted; a copy of 6 fills all but the terminator, so `room` doubles to 12 and the text is
    // fetched again. Once `room` is above 1048576 the text is taken as it is, which ends the loop
    // for a text that keeps growing.
    for (;;) {
        std::wstring text(room + 1, L'\0');
        const LRESULT copied = Ask(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
        const size_t length = static_cast<size_t>(copied < 0 ? 0 : copied);
        if (length + 1 < text.size() || room > (1u << 20)) {
            text.resize(std::min(length, text.size() - 1));
            return text;
        }
        room *= 2;
    }
}

void WriteText(HWND control, const std::wstring& text) {
    if (!Ask(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()))) {
        throw Failure{kRefused, L"the control refused the text"};
    }
}

ListKind ListKindOf(HWND control) {
    const std::wstring name = ClassOf(control);
    // The whole class name must match, whatever its case, so a longer name such as ComboBoxEx32
    // gives None.
    if (CompareStringOrdinal(name.c_str(), -1, L"ComboBox", -1, TRUE) == CSTR_EQUAL)
        return ListKind::ComboBox;
    if (CompareStringOrdinal(name.c_str(), -1, L"ListBox", -1, TRUE) == CSTR_EQUAL) return ListKind::ListBox;
    return ListKind::None;
}

std::vector<Entry> ReadEntries(HWND control, ListKind kind) {
    std::vector<Entry> entries;
    // Any kind but ComboBox is asked with list box messages, so rule out ListKind::None before the
    // call.
    const bool combo = kind == ListKind::ComboBox;
    const LRESULT count = Ask(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
    const LRESULT current = combo ? Ask(control, CB_GETCURSEL) : -1;
    // An error answer to the count is negative, so the loop does not run and the result is empty.
    for (LRESULT i = 0; i < count; ++i) {
        const WPARAM index = static_cast<WPARAM>(i);
        Entry entry;
        if (combo) {
            entry.text = ReadEntry(control, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
            // A combo box without a selection answers -1, which equals no index.
            entry.selected = i == current;
        } else {
            entry.text = ReadEntry(control, LB_GETTEXTLEN, LB_GETTEXT, index);
            // LB_GETSEL answers for single and multiple selection alike.
            entry.selected = Ask(control, LB_GETSEL, index) > 0;
        }
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace driver
