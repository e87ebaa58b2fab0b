/*
 * Keeps two stacks around one list: steps done, with their undo records, and edits undone. Undo
 * and Redo move an edit between them. Each record fits only the list state its edit left, so the
 * same list must be passed every time and changed by nothing else in between.
 */
#include "model/edit_history.h"

namespace klikzo {

EditResult EditHistory::Apply(EventList& events, const EventEdit& edit) {
    EditResult result = ApplyEdit(events, edit);
    if (!result.changed) return result;
    undone_.clear();
    Push({edit, std::move(result.undo)});
    result.undo = {};
    return result;
}

bool EditHistory::Undo(EventList& events) {
    if (done_.empty()) return false;
    RevertEdit(events, done_.back().undo);
    undone_.push_back(std::move(done_.back().edit));
    done_.pop_back();
    return true;
}

bool EditHistory::Redo(EventList& events) {
    if (undone_.empty()) return false;
    EventEdit edit = std::move(undone_.back());
    undone_.pop_back();
    // The undo record is built afresh here, since Undo kept only the edit.
    EditResult result = ApplyEdit(events, edit);
    Push({std::move(edit), std::move(result.undo)});
    return true;
}

void EditHistory::Push(Step step) {
    // The new step goes in first, so a limit of 0 drops it again at once.
    done_.push_back(std::move(step));
    while (done_.size() > maxSteps_) done_.pop_front();
}

void EditHistory::Clear() {
    done_.clear();
    undone_.clear();
}

size_t EditHistory::Bytes() const {
    size_t bytes = 0;
    for (const Step& step : done_) bytes += step.undo.Bytes() + step.edit.selection.Ranges().size() * sizeof(IndexRange);
    for (const EventEdit& edit : undone_) bytes += edit.selection.Ranges().size() * sizeof(IndexRange);
    return bytes;
}

}  // namespace klikzo
