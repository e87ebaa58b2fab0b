#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "capture/recordings_library.h"
#include "model/edit_history.h"
#include "model/event_edit.h"
#include "model/event_list.h"
#include "model/event_selection.h"
#include "model/recording_summary.h"

namespace klikzo {

// The recording open in the editor window: its events, what is selected, the
// undoable edits, whether it differs from its file, and saving it. The window
// only shows it and hands it what the user does.
class RecordingEdit {
public:
    explicit RecordingEdit(RecordingsLibrary& recordings) : recordings_(recordings) {}

    // Reads the recording; why it could not be read, for a box (empty when opened).
    // On failure what was open stays open.
    std::string Open(const std::string& name);
    bool IsOpen() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }
    const EventList& Events() const { return events_; }
    const EventSelection& Selection() const { return selection_; }
    EventSelection& Selection() { return selection_; }

    // Applies the edit to the selection it carries. What the core refused, for the
    // user; empty when it was done or had nothing to do. An edit that changed the
    // list's length leaves nothing selected: the old indices would point elsewhere.
    std::string Apply(const EventEdit& edit);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // The list differs from the file as last read or saved.
    bool Unsaved() const { return CurrentState() != savedState_; }
    // "编辑 - NAME", with " *" while unsaved.
    std::string Title() const;
    // "事件 120  时长 0:12.345  点击 4  按键 10  移动 90", and the selection's span while there is one.
    std::string SummaryLine() const;

    // What 试放 plays: the selected events, or all while none is, the first at time 0.
    EventList EventsToTryOut() const;

    // Over its own file, its previous version kept for 恢复. False when it could not be written.
    bool Save();
    struct SaveAsResult {
        bool saved = false;
        std::string refusal;  // why the name was not taken or the file not written; empty on a cancel-like blank
    };
    // Under a new name, judged as a new recording's name is; the editor then holds that one.
    SaveAsResult SaveAs(const std::string& typed);

    // At a logoff, when no question may hold it up: unsaved edits are written under a
    // fresh name beside the original (else in a fallback folder), and the original stays
    // as it is; the editor keeps its edits and its name. The line for the log; empty when
    // nothing was unsaved or this state of the list was kept already.
    std::string KeepUnsavedAside(const std::tm& now);

private:
    // Which list the edits have led to: the id of the last step done, or of the base.
    std::uint64_t CurrentState() const { return doneIds_.empty() ? baseId_ : doneIds_.back(); }
    void AfterChange(size_t sizeBefore);

    RecordingsLibrary& recordings_;
    std::string name_;
    EventList events_;
    EventSelection selection_;
    EditHistory history_;
    // Counted once a change, not once a selection: the list may hold millions.
    RecordingSummary summary_;
    // Every step gets an id, so that a list undone back to its saved state counts as saved,
    // and one reached by other edits does not. The base is the state before the oldest step kept.
    std::vector<std::uint64_t> doneIds_;
    std::vector<std::uint64_t> undoneIds_;
    std::uint64_t baseId_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t savedState_ = 0;
    std::uint64_t keptAsideState_ = 0;
};

}  // namespace klikzo
