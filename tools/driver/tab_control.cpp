/*
 * Counts, selects and reads the tabs of a tab control in another process. Count, current tab and
 * selection are plain numbers and go straight through Ask. Captions need memory that the control
 * can reach, so TabCaptions lays a TCITEMW and a text area in one RemoteBuffer and reuses it for
 * each tab.
 */
#include "tools/driver/tab_control.h"

#include <commctrl.h>

#include "tools/driver/failure.h"
#include "tools/driver/remote_buffer.h"
#include "tools/driver/remote_control.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

constexpr int kLongestCaption = 260;

}  // namespace

int TabCount(HWND tabs) { return static_cast<int>(Ask(tabs, TCM_GETITEMCOUNT)); }

int CurrentTab(HWND tabs) { return static_cast<int>(Ask(tabs, TCM_GETCURSEL)); }

// Ask waits until the control has handled the change, so on return the parent has already had its
// notifications.
void SelectTab(HWND tabs, int index) { Ask(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(index)); }

std::vector<std::wstring> TabCaptions(HWND tabs) {
    const size_t textOffset = sizeof(TCITEMW);
    const RemoteBuffer buffer(ProcessOf(tabs), textOffset + (kLongestCaption + 1) * sizeof(wchar_t));
    std::vector<std::wstring> captions;
    const int count = TabCount(tabs);
    for (int i = 0; i < count; ++i) {
        // The item is set up afresh for each tab, since the answer read back below overwrites it.
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(buffer.Address() + textOffset);
        item.cchTextMax = kLongestCaption;
        const wchar_t nothing = L'\0';
        // A terminator at the start keeps the previous tab's caption from being read again if the
        // control writes no text.
        buffer.Write(textOffset, &nothing, sizeof nothing);
        buffer.Write(0, &item, sizeof item);
        if (!Ask(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.Address()))) {
            throw Failure{kRefused, L"the tab control did not give tab " + std::to_wstring(i)};
        }
        // The control may answer with a pointer to its own copy instead of filling ours.
        buffer.Read(0, &item, sizeof item);
        // One character more than is read and all zero, so the text is terminated even if the
        // whole area is filled.
        wchar_t text[kLongestCaption + 1] = {};
        const size_t offset = static_cast<size_t>(reinterpret_cast<char*>(item.pszText) - buffer.Address());
        // A pointer to anywhere else means that our text area was not filled, so reading it would
        // give a wrong caption.
        if (offset != textOffset) throw Failure{kRefused, L"the tab control answered with its own buffer"};
        buffer.Read(textOffset, text, kLongestCaption * sizeof(wchar_t));
        captions.emplace_back(text);
    }
    return captions;
}

}  // namespace driver
