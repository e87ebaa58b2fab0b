#pragma once

#include <cstddef>
#include <optional>

#include "model/event_selection.h"

namespace klikzo {

// Which of Shift and Ctrl were down with a key or a click.
struct ChoiceKeys {
    bool shift = false;
    bool ctrl = false;
};

// The keys that move the caret in a list.
enum class RowStep { Up, Down, PageUp, PageDown, Home, End };

// The rows a list shows: the first, and how many fit (paging moves by these).
struct ShownRows {
    size_t top = 0;
    size_t perPage = 1;
};

// How keys and clicks choose rows of a list, as a Windows list view chooses them: the
// caret (the focused row), the anchor that Shift extends from, and the selection they
// change. The list control holds none of it: a control that keeps a state per row makes
// every change of the chosen row cost as much as the list is long.
class RowChooser {
public:
    // A list shown anew: no caret, no anchor.
    void Reset() {
        caret_.reset();
        anchor_.reset();
    }
    std::optional<size_t> Caret() const { return caret_; }
    // The list now has `count` rows (an edit took some out): a caret or anchor past them goes.
    void KeepWithin(size_t count) {
        if (caret_ && *caret_ >= count) caret_.reset();
        if (anchor_ && *anchor_ >= count) anchor_.reset();
    }

    // Where a key takes the caret in a list of `count` rows; none in an empty list.
    std::optional<size_t> StepTarget(RowStep step, size_t count, ShownRows shown) const;
    // The caret moved to `row` by a key: alone it chooses that row only; with Shift the
    // rows from the anchor; with Ctrl it moves without choosing; with both it adds the
    // rows from the anchor to those chosen.
    void MoveTo(EventSelection& selection, size_t row, ChoiceKeys keys);
    // A left click on `row`, or below the last row (none): alone it chooses that row only
    // (nothing, below the rows); with Ctrl it toggles the row; with Shift it chooses the rows
    // from the anchor; with both it adds them.
    void Click(EventSelection& selection, std::optional<size_t> row, ChoiceKeys keys);
    // A right click keeps a chosen row's company, so that a menu acts on them all.
    void RightClick(EventSelection& selection, std::optional<size_t> row);
    // Space: chooses the caret's row; Ctrl toggles it; Shift chooses from the anchor.
    void Space(EventSelection& selection, ChoiceKeys keys);
    // That row alone, with the caret and the anchor on it (a row found, the row after a cut).
    void ChooseOnly(EventSelection& selection, size_t row);

private:
    void ChooseFromAnchor(EventSelection& selection, size_t row, bool keepOthers);

    std::optional<size_t> caret_;
    std::optional<size_t> anchor_;
};

}  // namespace klikzo
