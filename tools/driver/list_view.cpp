/*
 * Reads the cells of a list view in another process and selects rows in it by mouse messages. List
 * view messages carry pointers that the system does not translate between processes, so structures
 * and texts pass through a RemoteBuffer in the list's own process: written there, filled in by the
 * list, then read back. Messages go out through Ask, so a list that stops answering ends the work
 * with a Failure.
 */
#include "tools/driver/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "tools/driver/failure.h"
#include "tools/driver/remote_buffer.h"
#include "tools/driver/remote_control.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

constexpr int kLongestCell = 260;

int ColumnCount(HWND list) {
    // Without a header there are no columns to count, and each row then comes back with no cells.
    HWND header = reinterpret_cast<HWND>(Ask(list, LVM_GETHEADER));
    return header ? static_cast<int>(Ask(header, HDM_GETITEMCOUNT)) : 0;
}

}  // namespace

std::vector<std::vector<std::wstring>> ListViewRows(HWND list) {
    const size_t textOffset = sizeof(LVITEMW);
    // One block serves all cells: the LVITEMW at its start and the text right behind it.
    const RemoteBuffer buffer(ProcessOf(list), textOffset + (kLongestCell + 1) * sizeof(wchar_t));
    const int rows = static_cast<int>(Ask(list, LVM_GETITEMCOUNT));
    const int columns = ColumnCount(list);
    std::vector<std::vector<std::wstring>> read;
    for (int row = 0; row < rows; ++row) {
        std::vector<std::wstring> cells;
        for (int column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = reinterpret_cast<LPWSTR>(buffer.Address() + textOffset);
            item.cchTextMax = kLongestCell;
            buffer.Write(0, &item, sizeof item);
            const auto length = Ask(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                    reinterpret_cast<LPARAM>(buffer.Address()));
            wchar_t text[kLongestCell + 1] = {};
            // The answer is the number of characters copied, so leftovers of an earlier, longer
            // cell stay out: "ab" after "abcde" reads just 4 bytes.
            buffer.Read(textOffset, text, static_cast<size_t>(length) * sizeof(wchar_t));
            cells.emplace_back(text, static_cast<size_t>(length));
        }
        read.push_back(std::move(cells));
    }
    return read;
}

namespace {

void ClickRow(HWND list, const RemoteBuffer& buffer, int row, WPARAM keys) {
    // Scrolling comes first, because the rectangle asked for next depends on the scroll position.
    Ask(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    RECT bounds{};
    // LVM_GETITEMRECT takes the wanted part of the row in `left`, then overwrites the whole RECT
    // with the answer.
    bounds.left = LVIR_BOUNDS;
    buffer.Write(0, &bounds, sizeof bounds);
    if (!Ask(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer.Address()))) {
        throw Failure{kNotFound, L"the list has no row " + std::to_wstring(row)};
    }
    buffer.Read(0, &bounds, sizeof bounds);
    // A list scrolled sideways gives a negative left edge, which would put the click outside the
    // client area. Bounds of left -30, top 40 and bottom 58 give the point 4,49.
    const LPARAM at = MAKELPARAM(std::max<LONG>(bounds.left, 0) + 4, (bounds.top + bounds.bottom) / 2);
    Ask(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    Ask(list, WM_LBUTTONUP, keys, at);
}

}  // namespace

void ListViewChoose(HWND list, const std::vector<RowRun>& runs) {
    const RemoteBuffer buffer(ProcessOf(list), sizeof(RECT));
    if (runs.empty()) {
        if (Ask(list, LVM_GETITEMCOUNT) == 0) return;
        // The plain click leaves row 0 as the sole selection, and the Ctrl+click then toggles it
        // off.
        ClickRow(list, buffer, 0, 0);
        ClickRow(list, buffer, 0, MK_CONTROL);
        return;
    }
    bool first = true;
    for (const RowRun& run : runs) {
        // Just the first click goes without Ctrl, which drops the old selection. Runs 2 to 4 and 7
        // to 7 become a click on 2, a Shift+click on 4 and a Ctrl+click on 7.
        ClickRow(list, buffer, run.first, first ? 0 : MK_CONTROL);
        if (run.last != run.first) ClickRow(list, buffer, run.last, first ? MK_SHIFT : MK_SHIFT | MK_CONTROL);
        first = false;
    }
}

bool ListViewRowChosen(HWND list, int row) {
    return (Ask(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

}  // namespace driver
