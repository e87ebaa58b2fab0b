/*
 * Holds one recording while it is edited and knows whether it differs from its file. Open fills
 * the state, then Apply, Undo and Redo change the events through the history and move step ids
 * between doneIds_ and undoneIds_ to match. The id on top, or the base id when no step is left,
 * names the current state. Save and SaveAs note that id, so the unsaved mark is a comparison of
 * two numbers and not of two lists.
 */
#include "session/recording_edit.h"

#include "model/recording_summary.h"
#include "session/rules/recording_names.h"

namespace klikzo {

// Reads into a local list and touches the members only after the last check, so a failure leaves
// the open recording as it was.
std::string RecordingEdit::Open(const std::string& name) {
    if (!IsSafeRecordingName(name)) return kUnsafeRecordingName;
    EventList read;
    const RecordingsLibrary::ReadResult result = recordings_.ReadRecording(name, read);
    using Outcome = RecordingsLibrary::ReadResult::Outcome;
    if (result.outcome == Outcome::Missing) return "找不到录制文件 " + name + "。";
    if (result.outcome == Outcome::TooLarge) return name + " 太大，无法打开。";
    if (!result) return "无法读取 " + name + "。";
    name_ = name;
    events_ = std::move(read);
    selection_.Clear();
    history_.Clear();
    doneIds_.clear();
    undoneIds_.clear();
    summary_ = SummarizeRecording(events_);
    // nextId_ is not reset between recordings, so no id is used twice. The first recording opened
    // gets base 1. Ids start at 1, so the 0 in keptAsideState_ matches no state.
    baseId_ = nextId_++;
    savedState_ = baseId_;
    keptAsideState_ = 0;
    return {};
}

std::string RecordingEdit::Apply(const EventEdit& edit) {
    const size_t sizeBefore = events_.size();
    EditResult result = history_.Apply(events_, edit);
    if (!result.changed) return result.refusal;
    // Each step gets a new id. From base 1, two edits give 2 and 3; after one undo the state is 2,
    // and another edit makes it 4. A list saved at 3 then counts as unsaved, even if it has the
    // same length.
    doneIds_.push_back(nextId_++);
    // A new edit ends what could be redone, so those ids go too.
    undoneIds_.clear();
    // The history dropped its oldest step: the state after it is the base now.
    while (doneIds_.size() > history_.UndoSteps()) {
        // With room for two steps, ids 2, 3 and 4 become base 2 with 3 and 4 left.
        baseId_ = doneIds_.front();
        doneIds_.erase(doneIds_.begin());
    }
    AfterChange(sizeBefore);
    return {};
}

// The ids are kept in step with the history, so when it undoes a step there is an id to move. Redo
// relies on the same.
bool RecordingEdit::Undo() {
    const size_t sizeBefore = events_.size();
    if (!history_.Undo(events_)) return false;
    undoneIds_.push_back(doneIds_.back());
    doneIds_.pop_back();
    AfterChange(sizeBefore);
    return true;
}

bool RecordingEdit::Redo() {
    const size_t sizeBefore = events_.size();
    if (!history_.Redo(events_)) return false;
    doneIds_.push_back(undoneIds_.back());
    undoneIds_.pop_back();
    AfterChange(sizeBefore);
    return true;
}

// Only a change of length clears the selection; an edit that keeps the length leaves it standing.
void RecordingEdit::AfterChange(size_t sizeBefore) {
    if (events_.size() != sizeBefore) selection_.Clear();
    summary_ = SummarizeRecording(events_);
}

EventList RecordingEdit::EventsToTryOut() const {
    const EventSelection chosen = selection_.Empty() ? EventSelection::All(events_.size()) : selection_.Within(events_.size());
    EventList out;
    if (chosen.Empty()) return out;
    const double start = events_[chosen.First()].t;
    for (const IndexRange& range : chosen.Ranges()) {
        for (size_t i = range.begin; i < range.end; ++i) {
            RecordedEvent event = events_[i];
            event.t -= start;
            out.Append(event);
        }
    }
    return out;
}

std::string RecordingEdit::Title() const { return "编辑 - " + name_ + (Unsaved() ? " *" : ""); }

std::string RecordingEdit::SummaryLine() const {
    const RecordingSummary& summary = summary_;
    std::string line = "事件 " + std::to_string(summary.events) + "  时长 " + MinutesAndSeconds(summary.seconds) +
                       "  点击 " + std::to_string(summary.clicks) + "  按键 " + std::to_string(summary.keys) +
                       "  移动 " + std::to_string(summary.moves);
    const SelectionSpan span = SpanOfSelection(events_, selection_);
    if (span.count > 0) {
        line += "    选中 " + std::to_string(span.count) + " 个: " + MinutesAndSeconds(span.from) + " - " +
                MinutesAndSeconds(span.to);
    }
    return line;
}

bool RecordingEdit::Save() {
    if (!IsOpen() || !recordings_.SaveKeepingPrevious(events_, name_)) return false;
    // The state counts as saved only after the write has worked.
    savedState_ = CurrentState();
    return true;
}

// A name in use is refused, with no offer to replace it. The undo steps stay, so undoing after the
// save makes the list unsaved again.
RecordingEdit::SaveAsResult RecordingEdit::SaveAs(const std::string& typed) {
    const TypedName name = JudgeNewName(typed);
    if (name.verdict == TypedNameVerdict::Ignore) return {};
    if (name.verdict == TypedNameVerdict::Unsafe) return {false, kUnsafeRecordingName};
    if (recordings_.RecordingExists(name.name)) return {false, "文件 " + name.name + " 已存在。"};
    if (!recordings_.WriteRecording(events_, name.name)) return {false, "无法保存 " + name.name + "。"};
    name_ = name.name;
    savedState_ = CurrentState();
    return {true, {}};
}

std::string RecordingEdit::KeepUnsavedAside(const std::tm& now) {
    if (!IsOpen() || !Unsaved() || keptAsideState_ == CurrentState()) return {};
    // Noted before the write, so a failed attempt is not repeated for the same state; a further
    // edit gives a new id and allows another. savedState_ is left alone, so the edits still count
    // as unsaved.
    keptAsideState_ = CurrentState();
    const RecordingsLibrary::Saved kept = recordings_.SaveUnderFreshName(events_, EventFilter{}, now);
    if (kept.where == RecordingsLibrary::Saved::Where::Nowhere) return "编辑的修改无法保存，已丢失: " + name_;
    return "编辑的修改未保存，" + name_ + " 未改动，修改已另存为: " + kept.path;
}

}  // namespace klikzo
