/*
 * Turns keys and clicks into changes of the caret, the anchor and a selection owned by the caller.
 * For a key step, StepTarget only computes the row; MoveTo then applies it. The changing methods
 * do not check a row against the list's length, so the caller must pass valid rows and call
 * KeepWithin after the list shrinks.
 */
#include "model/row_chooser.h"

#include <algorithm>

namespace klikzo {

std::optional<size_t> RowChooser::StepTarget(RowStep step, size_t count, ShownRows shown) const {
    if (count == 0) return std::nullopt;
    const size_t last = count - 1;
    // At least one row per page keeps the page - 1 below from wrapping round.
    const size_t page = std::max<size_t>(shown.perPage, 1);
    const size_t top = std::min(shown.top, last);
    const size_t bottom = std::min(top + page - 1, last);
    switch (step) {
        case RowStep::Up:
            return caret_ ? (*caret_ > 0 ? std::min(*caret_ - 1, last) : 0) : 0;
        case RowStep::Down:
            return caret_ ? std::min(*caret_ + 1, last) : 0;
        case RowStep::Home:
            return 0;
        case RowStep::End:
            return last;
        // Paging first goes to the shown page's edge, then a page on, keeping one row in sight.
        case RowStep::PageUp:
            // With rows 10 to 14 shown and the caret on 10, the target is 10 - 4 = 6, so row 10
            // can stay in sight as the last of 6 to 10.
            if (caret_ && std::min(*caret_, last) == top) return top > page - 1 ? top - (page - 1) : 0;
            return top;
        case RowStep::PageDown:
            if (caret_ && std::min(*caret_, last) == bottom) return std::min(bottom + page - 1, last);
            return bottom;
    }
    return std::nullopt;
}

void RowChooser::ChooseFromAnchor(EventSelection& selection, size_t row, bool keepOthers) {
    // The anchor is set only if missing and then stays, so repeated Shift steps grow or shrink the
    // range from the same row.
    if (!anchor_) anchor_ = caret_ ? *caret_ : row;
    // The end is exclusive: anchor 7 and row 3 give 3 to 8, which covers rows 3 to 7.
    const size_t from = std::min(*anchor_, row), to = std::max(*anchor_, row) + 1;
    if (keepOthers) {
        selection.Add(from, to);
    } else {
        selection = EventSelection::Range(from, to);
    }
    caret_ = row;
}

void RowChooser::MoveTo(EventSelection& selection, size_t row, ChoiceKeys keys) {
    if (keys.shift) {
        ChooseFromAnchor(selection, row, keys.ctrl);
    } else if (keys.ctrl) {
        caret_ = row;
    } else {
        ChooseOnly(selection, row);
    }
}

void RowChooser::Click(EventSelection& selection, std::optional<size_t> row, ChoiceKeys keys) {
    if (!row) {
        // The caret and anchor stay, so keys carry on from the old row.
        if (!keys.shift && !keys.ctrl) selection.Clear();
        return;
    }
    if (keys.shift) {
        ChooseFromAnchor(selection, *row, keys.ctrl);
    } else if (keys.ctrl) {
        if (selection.Contains(*row)) {
            selection.Remove(*row);
        } else {
            selection.Add(*row);
        }
        caret_ = anchor_ = *row;
    } else {
        ChooseOnly(selection, *row);
    }
}

void RowChooser::RightClick(EventSelection& selection, std::optional<size_t> row) {
    // Only the caret moves here; the selection and the anchor are left alone.
    if (row && selection.Contains(*row)) {
        caret_ = *row;
        return;
    }
    Click(selection, row, {});
}

void RowChooser::Space(EventSelection& selection, ChoiceKeys keys) {
    if (!caret_) return;
    // Ctrl alone goes through Click because MoveTo with Ctrl would leave the selection unchanged.
    if (keys.ctrl && !keys.shift) {
        Click(selection, caret_, keys);
    } else {
        MoveTo(selection, *caret_, keys);
    }
}

void RowChooser::ChooseOnly(EventSelection& selection, size_t row) {
    selection = EventSelection::Range(row, row + 1);
    caret_ = anchor_ = row;
}

}  // namespace klikzo
