/*
 * Turns one requested edit into a changed list and the record that reverses it. ApplyEdit cuts the
 * selection to the list's length, refuses bad input before touching an event, then picks the work
 * by kind. Removals go through RemoveEvents; the other edits rewrite times or points in place. The
 * helpers save old values in the shared EditUndo before overwriting them, and what that record
 * holds decides whether the edit counts as a change.
 */
#include "model/event_edit.h"

#include <algorithm>
#include <cmath>

#include "model/event_removal.h"
#include "model/move_thinning.h"

namespace klikzo {

const char kNothingSelected[] = "请先选择事件";
const char kNegativeTime[] = "时间不能为负数";
const char kReleaseStaysWithPress[] = "选中的松开属于保留的按下，要与按下一起删除";

namespace {

// The kinds excluded here can work on the whole list, so an empty selection is no reason to refuse
// them.
bool NeedsSelection(EditKind kind) {
    return kind != EditKind::ThinMoves && kind != EditKind::KeepMouse && kind != EditKind::KeepKeyboard;
}

bool TakesTime(EditKind kind) {
    return kind == EditKind::SetInterval || kind == EditKind::InsertWait || kind == EditKind::ThinMoves;
}

// Must run before any time changes, and `from` must not exceed the list's size, or the unsigned
// subtraction wraps.
void KeepTimesFrom(const EventList& events, size_t from, EditUndo& undo) {
    undo.retimedFrom = from;
    undo.oldTimes.reserve(events.size() - from);
    for (size_t i = from; i < events.size(); ++i) undo.oldTimes.push_back(events[i].t);
}

// The first remaining event starts the recording: a replay should not open with the pause that was cut.
void StartAtZero(EventList& events, EditUndo& undo) {
    // A list that already starts at 0 leaves no old times, so this step alone does not make the
    // edit a change.
    if (events.empty() || events[0].t == 0) return;
    KeepTimesFrom(events, 0, undo);
    const double start = events[0].t;
    // Times of 2.0 and 2.5 become 0 and 0.5; the clamp keeps an event timed before the first from
    // going negative.
    for (size_t i = 0; i < events.size(); ++i) events[i].t = std::max(0.0, events[i].t - start);
}

// The pause before each selected event becomes `ms`; the first event's pause is its time
// since the recording began. Every later event keeps its pause to the one before.
void SetIntervals(EventList& events, const EventSelection& selection, double ms, EditUndo& undo) {
    // With times 1.0, 1.2, 1.5 and 500 ms set on the second event, it moves to 1.5, the shift
    // becomes 0.3, and the third lands on 1.8, still 0.3 after it.
    const size_t from = selection.First();
    KeepTimesFrom(events, from, undo);
    const double pause = ms / 1000;
    double shift = 0;
    const auto& ranges = selection.Ranges();
    size_t next = 0;
    for (size_t i = from; i < events.size(); ++i) {
        const double old = undo.oldTimes[i - from];
        while (next < ranges.size() && ranges[next].end <= i) ++next;
        const bool selected = next < ranges.size() && ranges[next].begin <= i;
        // This is the time already rewritten in the last pass, so pauses of neighbouring selected
        // events add up.
        const double previous = i == 0 ? 0 : events[i - 1].t;
        if (selected) {
            events[i].t = previous + pause;
            // Measured against the recorded time, so it already includes the shifts of earlier
            // selected events and replaces the old value.
            shift = events[i].t - old;
        } else {
            events[i].t = std::max(previous, old + shift);  // rounding never turns time back
        }
    }
}

void InsertWait(EventList& events, size_t from, double ms, EditUndo& undo) {
    KeepTimesFrom(events, from, undo);
    const double wait = ms / 1000;
    for (size_t i = from; i < events.size(); ++i) events[i].t += wait;
}

bool HasPoint(const RecordedEvent& e) { return e.family == EventFamily::Mouse && e.hasPoint; }

// Moves or places the selected mouse events that have a point; the rest keep theirs.
void ChangePoints(EventList& events, const EventEdit& edit, EditUndo& undo) {
    const bool offset = edit.kind == EditKind::MovePoints;
    for (const IndexRange& r : edit.selection.Ranges()) {
        for (size_t i = r.begin; i < r.end; ++i) {
            RecordedEvent& e = events[i];
            if (!HasPoint(e)) continue;
            const EventPoint to = offset ? EventPoint{e.x + edit.x, e.y + edit.y} : EventPoint{edit.x, edit.y};
            // An event already at its target is not recorded, so an edit that moves nothing
            // creates no undo step.
            if (to.x == e.x && to.y == e.y) continue;
            // Indices arrive in ascending order, which keeps oldPoints in step with the ranges
            // that RevertEdit walks.
            undo.moved.Add(i);
            undo.oldPoints.push_back({e.x, e.y});
            e.x = to.x;
            e.y = to.y;
        }
    }
}

EventSelection EventsOfFamily(const EventList& events, EventFamily family) {
    EventSelection found;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].family == family) found.Add(i);
    }
    return found;
}

bool Changed(const EditUndo& undo) {
    return !undo.removed.Empty() || !undo.added.Empty() || !undo.oldTimes.empty() || !undo.moved.Empty();
}

}  // namespace

EditResult ApplyEdit(EventList& events, const EventEdit& edit) {
    EditResult result;
    // The selection may reach past the end of the list; everything below relies on indices that
    // exist.
    const EventSelection selection = edit.selection.Within(events.size());
    if (NeedsSelection(edit.kind) && selection.Empty()) {
        result.refusal = kNothingSelected;
        return result;
    }
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // negative and infinite values.
    if (TakesTime(edit.kind) && !(edit.ms >= 0 && std::isfinite(edit.ms))) {
        result.refusal = kNegativeTime;
        return result;
    }
    EditUndo& undo = result.undo;
    switch (edit.kind) {
        case EditKind::Delete: RemoveEvents(events, selection, undo); break;
        case EditKind::DeleteBefore:
            RemoveEvents(events, EventSelection::Range(0, selection.First()), undo);
            // Runs after the removal, when the first selected event has index 0; the times it
            // saves are then indexed by the shortened list, as RevertEdit expects.
            StartAtZero(events, undo);
            break;
        case EditKind::DeleteAfter:
            // When the last event is selected, this range is empty and nothing is removed.
            RemoveEvents(events, EventSelection::Range(selection.Last() + 1, events.size()), undo);
            break;
        case EditKind::SetInterval: SetIntervals(events, selection, edit.ms, undo); break;
        case EditKind::InsertWait:
            if (edit.ms > 0) InsertWait(events, selection.First(), edit.ms, undo);
            break;
        case EditKind::MovePoints:
        // Rebuilt with the trimmed selection, because ChangePoints takes its indices from the edit
        // itself.
        case EditKind::SetPoint: ChangePoints(events, EventEdit{edit.kind, selection, 0, edit.x, edit.y}, undo); break;
        case EditKind::ThinMoves: {
            const EventSelection scope = selection.Empty() ? EventSelection::All(events.size()) : selection;
            RemoveEvents(events, MovesToThin(events, scope, edit.pixels, edit.ms), undo);
            break;
        }
        case EditKind::KeepMouse: RemoveEvents(events, EventsOfFamily(events, EventFamily::Key), undo); break;
        case EditKind::KeepKeyboard: RemoveEvents(events, EventsOfFamily(events, EventFamily::Mouse), undo); break;
    }
    result.changed = Changed(undo);
    // The selection was not empty, so a delete that changed nothing met only releases that
    // RemoveEvents kept in place.
    if (!result.changed && edit.kind == EditKind::Delete) result.refusal = kReleaseStaysWithPress;
    return result;
}

}  // namespace klikzo
