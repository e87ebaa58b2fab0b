#include "tools/driver/list_view.h"

#include <commctrl.h>

#include "tools/driver/remote_buffer.h"
#include "tools/driver/remote_control.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

constexpr int kLongestCell = 260;

int ColumnCount(HWND list) {
    HWND header = reinterpret_cast<HWND>(Ask(list, LVM_GETHEADER));
    return header ? static_cast<int>(Ask(header, HDM_GETITEMCOUNT)) : 0;
}

}  // namespace

std::vector<std::vector<std::wstring>> ListViewRows(HWND list) {
    const size_t textOffset = sizeof(LVITEMW);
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
            buffer.Read(textOffset, text, static_cast<size_t>(length) * sizeof(wchar_t));
            cells.emplace_back(text, static_cast<size_t>(length));
        }
        read.push_back(std::move(cells));
    }
    return read;
}

void ListViewChoose(HWND list, const std::vector<int>& rows) {
    const RemoteBuffer buffer(ProcessOf(list), sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    buffer.Write(0, &item, sizeof item);
    Ask(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buffer.Address()));
    item.state = LVIS_SELECTED;
    buffer.Write(0, &item, sizeof item);
    for (const int row : rows) {
        Ask(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer.Address()));
    }
}

int ListViewChosen(HWND list) {
    return static_cast<int>(Ask(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace driver
