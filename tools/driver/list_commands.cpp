/*
 * Carries out the commands on list boxes, combo boxes, list views and the tab control. Choose and
 * DoubleClick share Select, which changes the selection and confirms it; they then send the parent
 * the notifications themselves, because setting a selection by message sends none. Entries, Rows
 * and Tabs print one line per item through PrintEntry, with the selected ones marked. Indices
 * count from 0 throughout.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tools/driver/commands.h"
#include "tools/driver/failure.h"
#include "tools/driver/list_view.h"
#include "tools/driver/output.h"
#include "tools/driver/remote_control.h"
#include "tools/driver/tab_control.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

// Repeats the range of the pattern letter 'n', so text that passed CheckArguments converts to the
// same number here.
int IndexArgument(const std::wstring& text) {
    long long index = 0;
    ParseInteger(text, 0, 0x7FFFFFFF, index);
    return static_cast<int>(index);
}

// Both prefixes are two characters wide, so a reader can cut them off without looking at the mark.
void PrintEntry(const std::wstring& text, bool selected) { PrintLine((selected ? L"* " : L"  ") + text); }

ListKind RequireList(HWND control, const std::wstring& id) {
    const ListKind kind = ListKindOf(control);
    if (kind == ListKind::None)
        throw Failure{kRefused, L"control " + id + L" is no list box and no combo box"};
    return kind;
}

// Selects an entry as a user's click would, without the notifications, and gives the one
// selected before.
LRESULT Select(const Targets& targets, HWND control, ListKind kind, const Arguments& args) {
    const bool combo = kind == ListKind::ComboBox;
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    // LB_SETCURSEL and LB_GETCURSEL work only on list boxes with a single selection.
    if (!combo && (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0) {
        throw Failure{kRefused, L"list box " + args[0] + L" allows several selections"};
    }
    // Without LBS_NOTIFY a list box tells its parent nothing about a user's clicks.
    if (!combo && (style & LBS_NOTIFY) == 0 && !targets.Options().force) {
        throw Failure{kRefused, L"list box " + args[0] + L" has no LBS_NOTIFY"};
    }
    const int index = IndexArgument(args[1]);
    const LRESULT count = Ask(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
    // With three entries the indices 0 to 2 pass and 3 is refused; an empty list refuses every
    // index.
    if (index >= count) {
        throw Failure{kNotFound, L"control " + args[0] + L" has " + std::to_wstring(count) + L" entries"};
    }
    // Must be read before the selection changes. It is -1 when nothing was selected.
    const LRESULT before = Ask(control, combo ? CB_GETCURSEL : LB_GETCURSEL);
    Ask(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index));
    // Setting the selection can fail without stopping the command, so the control is asked what it
    // now has selected.
    if (Ask(control, combo ? CB_GETCURSEL : LB_GETCURSEL) != index) {
        throw Failure{kRefused, L"control " + args[0] + L" did not select entry " + args[1]};
    }
    return before;
}

}  // namespace

int Entries(Targets& targets, const Arguments& args) {
    HWND control = targets.Control(IdArgument(args[0]));
    for (const Entry& entry : ReadEntries(control, RequireList(control, args[0]))) {
        PrintEntry(entry.text, entry.selected);
    }
    return kDone;
}

int Choose(Targets& targets, const Arguments& args) {
    HWND control = targets.UsableControl(IdArgument(args[0]));
    const ListKind kind = RequireList(control, args[0]);
    Select(targets, control, kind, args);
    // Sent even when the entry was already selected, unlike in DoubleClick.
    NotifyParent(control, kind == ListKind::ComboBox ? CBN_SELCHANGE : LBN_SELCHANGE);
    return kDone;
}

int DoubleClick(Targets& targets, const Arguments& args) {
    HWND control = targets.UsableControl(IdArgument(args[0]));
    if (RequireList(control, args[0]) != ListKind::ListBox) {
        throw Failure{kRefused, L"control " + args[0] + L" is no list box"};
    }
    // A user's double click selects with its first click, then double-clicks.
    if (Select(targets, control, ListKind::ListBox, args) != IndexArgument(args[1])) {
        NotifyParent(control, LBN_SELCHANGE);
    }
    NotifyParent(control, LBN_DBLCLK);
    return kDone;
}

int Tab(Targets& targets, const Arguments& args) {
    HWND tabs = targets.UsableControl(kTabsId);
    const int index = IndexArgument(args[0]);
    const int count = TabCount(tabs);
    if (index >= count) throw Failure{kNotFound, L"there are " + std::to_wstring(count) + L" tabs"};
    SelectTab(tabs, index);
    // Asks for the current tab again, so that a tab control that did not switch is reported
    // instead of passing for success.
    const int now = CurrentTab(tabs);
    if (now != index) throw Failure{kRefused, L"the tab control stays on tab " + std::to_wstring(now)};
    return kDone;
}

int CurrentTabCommand(Targets& targets, const Arguments&) {
    PrintLine(std::to_wstring(CurrentTab(targets.Control(kTabsId))));
    return kDone;
}

int Tabs(Targets& targets, const Arguments&) {
    HWND tabs = targets.Control(kTabsId);
    const int current = CurrentTab(tabs);
    int index = 0;
    for (const std::wstring& caption : TabCaptions(tabs)) PrintEntry(caption, index++ == current);
    return kDone;
}

// Reads the whole text before touching the list, so a bad item leaves the rows as they were.
// "0,3-5" becomes the runs 0 to 0 and 3 to 5. Empty items are skipped, so "2,,7" gives two runs
// and an empty text gives none.
int ChooseRows(Targets& targets, const Arguments& args) {
    HWND list = targets.Control(IdArgument(args[0]));
    std::vector<RowRun> runs;
    const std::wstring& text = args[1];
    for (size_t at = 0; at < text.size();) {
        // Without a further comma, find gives npos, and the minimum turns that into the end of the
        // text. `at` then moves past the end and the loop stops.
        const size_t comma = std::min(text.find(L',', at), text.size());
        const std::wstring item = text.substr(at, comma - at);
        if (!item.empty()) {
            const size_t dash = item.find(L'-');
            long long first = 0, last = 0;
            // A single index is parsed as both ends of its run. The second call takes `first` as
            // its lower limit, which refuses "5-3", and relies on the first call having set it.
            // "3-" and "-5" fail because one side is empty.
            if (!ParseInteger(item.substr(0, dash), 0, 0x7FFFFFFF, first) ||
                !ParseInteger(dash == std::wstring::npos ? item : item.substr(dash + 1), first, 0x7FFFFFFF, last)) {
                throw Failure{kBadCommandLine, L"rows are indices or runs FROM-TO, not " + item};
            }
            runs.push_back({static_cast<int>(first), static_cast<int>(last)});
        }
        at = comma + 1;
    }
    ListViewChoose(list, runs);
    return kDone;
}

int Rows(Targets& targets, const Arguments& args) {
    HWND list = targets.Control(IdArgument(args[0]));
    int index = 0;
    for (const std::vector<std::wstring>& cells : ListViewRows(list)) {
        std::wstring line;
        for (const std::wstring& cell : cells) line += (line.empty() ? L"" : L"\t") + cell;
        // Whether a row is chosen is asked of the list row by row, after all the texts have been
        // read, so `index` must keep step with the rows.
        PrintEntry(line, ListViewRowChosen(list, index++));
    }
    return kDone;
}

}  // namespace driver
