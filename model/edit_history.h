#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "model/event_edit.h"

namespace klikzo {

// The edits of one recording, each undoable and redoable. A step keeps only what
// its edit changed (EditUndo), never a copy of the list; past the limit the oldest
// steps go.
class EditHistory {
public:
    static constexpr size_t kDefaultSteps = 100;

    explicit EditHistory(size_t maxSteps = kDefaultSteps) : maxSteps_(maxSteps) {}

    // Applies the edit; one that changed the list becomes a step, and what was undone can no longer be redone.
    EditResult Apply(EventList& events, const EventEdit& edit);
    // False when there is nothing to undo or redo.
    bool Undo(EventList& events);
    bool Redo(EventList& events);

    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    size_t UndoSteps() const { return done_.size(); }
    // The edit Undo or Redo would take back or do again, so the window can name it and select its events.
    const EventEdit* NextUndo() const { return done_.empty() ? nullptr : &done_.back().edit; }
    const EventEdit* NextRedo() const { return undone_.empty() ? nullptr : &undone_.back(); }
    // What the last step changed: the window maps its selection through its removals.
    const EditUndo* LastChange() const { return done_.empty() ? nullptr : &done_.back().undo; }
    void Clear();
    // What the steps hold, beside the list.
    size_t Bytes() const;

private:
    struct Step {
        EventEdit edit;
        EditUndo undo;
    };
    void Push(Step step);

    size_t maxSteps_;
    std::deque<Step> done_;
    std::vector<EventEdit> undone_;  // an undone step needs only its edit: redo applies it again
};

}  // namespace klikzo
