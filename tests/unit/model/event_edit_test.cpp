/*
 * Checks single edits by a table: each case names a recording, an edit, and the text of the list
 * that must come out, or none where the list must stay as it was. Every case goes through an
 * EditHistory, so the same run proves the edit, its undo, its redo and a second undo. Two small
 * recordings serve as bases, one with keys and buttons held across other events and one made
 * mostly of moves for thinning. A last test calls ApplyEdit directly to see how little a step
 * stores.
 */
#include "model/event_edit.h"

#include <gtest/gtest.h>

#include "event_list_text.h"
#include "model/edit_history.h"

namespace klikzo {
namespace {

using namespace test;

// SHIFT held around A, a click at a point, a wheel turn, a right click with no point.
EventList Recording() {
    // The cases select by index: 0 and 1 are moves, 2 to 5 the keys, 6 a move, 7 and 8 the left
    // click, 9 the wheel, 10 and 11 the right click. The right click has hasPoint cleared, so
    // edits of points must pass it by and its text shows no coordinates.
    RecordedEvent rightDown = RecordedEvent::Button(1.0, kMouseRight, true, 0, 0);
    RecordedEvent rightUp = RecordedEvent::Button(1.1, kMouseRight, false, 0, 0);
    rightDown.hasPoint = rightUp.hasPoint = false;
    return MakeList({MoveAt(0, 0, 0), MoveAt(0.1, 5, 0), KeyDown(0.2, 16), KeyDown(0.3, 65), KeyUp(0.4, 65),
                     KeyUp(0.5, 16), MoveAt(0.6, 100, 100), LeftDown(0.7, 100, 100), LeftUp(0.8, 100, 100),
                     WheelAt(0.9, 120), rightDown, rightUp});
}
// The text of the untouched recording. Its first 13 characters are the first event and the space
// after it, so kRecordingText + 13 is the list without that event. A change to the first event
// must change that offset too.
const char kRecordingText[] =
    "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑ 0.600 M(100,100) 0.700 L↓(100,100) "
    "0.800 L↑(100,100) 0.900 W+120 1.000 R↓ 1.100 R↑";

// Moves toward a click and past it: thinned at 10 px or 1000 ms.
EventList Moves() {
    // At 10 px and 1000 ms, the moves to x = 1 and 2 are too near x = 0 and go, while x = 30 is
    // far enough. x = 31 stays as the last move before the click, although a key press lies
    // between them. x = 34 is only a few pixels on but more than a second later, so it stays, and
    // x = 36 stays as the last of its stretch.
    return MakeList({MoveAt(0, 0, 0), MoveAt(0.01, 1, 0), MoveAt(0.02, 2, 0), MoveAt(0.03, 30, 0),
                     MoveAt(0.04, 31, 0), KeyDown(0.045, 65), LeftDown(0.05, 31, 0), MoveAt(0.06, 32, 0),
                     MoveAt(0.07, 33, 0), MoveAt(1.07, 34, 0), MoveAt(1.08, 35, 0), MoveAt(1.09, 36, 0)});
}

// The order of the indices does not matter: Select({8, 6}) still has 6 as its first event, which
// is where InsertWait puts its wait.
EventSelection Select(std::initializer_list<size_t> indices) {
    EventSelection selection;
    for (size_t i : indices) selection.Add(i);
    return selection;
}

// The base is a function, so each use builds a fresh list and no case sees another's changes. A
// null after with an empty refusal is an edit that was accepted but had nothing to change, such as
// a trim after the last event.
struct Case {
    const char* what;
    EventList (*base)();
    EventEdit edit;
    const char* after;       // nullptr: the list stays as it was
    const char* refusal = "";
};

// Deleting 4, 5 and 6 removes only the move at 6, because 4 and 5 release keys whose presses stay.
// Where a cut takes the end of the list, such a release moves to the last kept time: cutting from
// 5 on puts K16↑ at 0.400. Trims go by one end of the selection: DeleteAfter({1, 3}) cuts after 3,
// DeleteBefore({3, 9}) before 3. SetInterval shifts what follows, and the shifts add up: pauses of
// 50 instead of 100 ms before 3 and 6 bring event 6 from 0.600 to 0.500.
const Case kCases[] = {
    {"delete a key's press and release", Recording, EventEdit::Delete(Select({3, 4})),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.500 K16↑ 0.600 M(100,100) 0.700 L↓(100,100) 0.800 L↑(100,100) "
     "0.900 W+120 1.000 R↓ 1.100 R↑"},
    {"delete the first event", Recording, EventEdit::Delete(Select({0})), kRecordingText + 13},
    {"delete the last event, a release whose press stays: it moves to the last kept time", Recording,
     EventEdit::Delete(Select({11})),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑ 0.600 M(100,100) 0.700 L↓(100,100) "
     "0.800 L↑(100,100) 0.900 W+120 1.000 R↓ 1.000 R↑"},
    {"delete presses, their releases stay alone", Recording, EventEdit::Delete(Select({2, 3})),
     "0.000 M(0,0) 0.100 M(5,0) 0.400 K65↑ 0.500 K16↑ 0.600 M(100,100) 0.700 L↓(100,100) 0.800 L↑(100,100) "
     "0.900 W+120 1.000 R↓ 1.100 R↑"},
    {"delete only a release whose press stays", Recording, EventEdit::Delete(Select({5})), nullptr,
     kReleaseStaysWithPress},
    {"releases of kept presses stay where they were", Recording, EventEdit::Delete(Select({4, 5, 6})),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑ 0.700 L↓(100,100) 0.800 L↑(100,100) "
     "0.900 W+120 1.000 R↓ 1.100 R↑"},
    {"a key held across a cut at the end is released after the last kept event", Recording,
     EventEdit::Delete(EventSelection::Range(5, 12)),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.400 K16↑"},
    {"nothing selected", Recording, EventEdit::Delete({}), nullptr, kNothingSelected},
    {"a selection past the end", Recording, EventEdit::Delete(Select({40})), nullptr, kNothingSelected},
    {"trim after, two keys held", Recording, EventEdit::DeleteAfter(Select({1, 3})),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.300 K65↑ 0.300 K16↑"},
    {"trim after, a button held", Recording, EventEdit::DeleteAfter(Select({7})),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑ 0.600 M(100,100) 0.700 L↓(100,100) "
     "0.700 L↑(100,100)"},
    {"trim after the last event", Recording, EventEdit::DeleteAfter(Select({11})), nullptr},
    {"trim before: the first kept event starts at 0", Recording, EventEdit::DeleteBefore(Select({3, 9})),
     "0.000 K65↓ 0.100 K65↑ 0.200 K16↑ 0.300 M(100,100) 0.400 L↓(100,100) 0.500 L↑(100,100) 0.600 W+120 "
     "0.700 R↓ 0.800 R↑"},
    {"trim before a release whose press goes", Recording, EventEdit::DeleteBefore(Select({8})),
     "0.000 L↑(100,100) 0.100 W+120 0.200 R↓ 0.300 R↑"},
    {"trim before the first event", Recording, EventEdit::DeleteBefore(Select({0})), nullptr},
    {"set the pause before two events", Recording, EventEdit::SetInterval(Select({3, 6}), 50),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.250 K65↓ 0.350 K65↑ 0.450 K16↑ 0.500 M(100,100) 0.600 L↓(100,100) "
     "0.700 L↑(100,100) 0.800 W+120 0.900 R↓ 1.000 R↑"},
    {"the first event's pause counts from the start", Recording, EventEdit::SetInterval(Select({0}), 100),
     "0.100 M(0,0) 0.200 M(5,0) 0.300 K16↓ 0.400 K65↓ 0.500 K65↑ 0.600 K16↑ 0.700 M(100,100) 0.800 L↓(100,100) "
     "0.900 L↑(100,100) 1.000 W+120 1.100 R↓ 1.200 R↑"},
    {"a pause below 0", Recording, EventEdit::SetInterval(Select({3}), -1), nullptr, kNegativeTime},
    {"a wait before the first selected", Recording, EventEdit::InsertWait(Select({8, 6}), 1000),
     "0.000 M(0,0) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑ 1.600 M(100,100) 1.700 L↓(100,100) "
     "1.800 L↑(100,100) 1.900 W+120 2.000 R↓ 2.100 R↑"},
    {"a wait of 0", Recording, EventEdit::InsertWait(Select({3}), 0), nullptr},
    {"move points: events without one keep none", Recording, EventEdit::MovePoints(EventSelection::All(12), 10, -5),
     "0.000 M(10,-5) 0.100 M(15,-5) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑ 0.600 M(110,95) "
     "0.700 L↓(110,95) 0.800 L↑(110,95) 0.900 W+120 1.000 R↓ 1.100 R↑"},
    {"set a point", Recording, EventEdit::SetPoint(Select({0, 2, 7}), 7, 8),
     "0.000 M(7,8) 0.100 M(5,0) 0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑ 0.600 M(100,100) 0.700 L↓(7,8) "
     "0.800 L↑(100,100) 0.900 W+120 1.000 R↓ 1.100 R↑"},
    {"move keys only", Recording, EventEdit::MovePoints(Select({2, 3}), 1, 1), nullptr},
    {"keep the mouse", Recording, EventEdit::KeepMouse(),
     "0.000 M(0,0) 0.100 M(5,0) 0.600 M(100,100) 0.700 L↓(100,100) 0.800 L↑(100,100) 0.900 W+120 1.000 R↓ "
     "1.100 R↑"},
    {"keep the keyboard", Recording, EventEdit::KeepKeyboard(), "0.200 K16↓ 0.300 K65↓ 0.400 K65↑ 0.500 K16↑"},
    {"thin all moves: the last before the click and the stretch's last stay", Moves,
     EventEdit::ThinMoves({}, 10, 1000),
     "0.000 M(0,0) 0.030 M(30,0) 0.040 M(31,0) 0.045 K65↓ 0.050 L↓(31,0) 1.070 M(34,0) 1.090 M(36,0)"},
    {"thin the selected moves only", Moves, EventEdit::ThinMoves(EventSelection::Range(7, 12), 10, 1000),
     "0.000 M(0,0) 0.010 M(1,0) 0.020 M(2,0) 0.030 M(30,0) 0.040 M(31,0) 0.045 K65↓ 0.050 L↓(31,0) "
     "0.060 M(32,0) 1.070 M(34,0) 1.090 M(36,0)"},
    {"thin at 0 px keeps every move", Moves, EventEdit::ThinMoves({}, 0, 1000), nullptr},
};

// Each edit, its undo back to the same bits, and its redo.
TEST(EventEdit, EachEditUndoesAndRedoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EventList events = c.base();
        // Built separately, so it shares nothing with the list being edited.
        const EventList original = c.base();
        EditHistory history;
        const EditResult result = history.Apply(events, c.edit);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.changed, c.after != nullptr);
        // An edit that changes nothing must leave no step behind, or the user would have an undo
        // without effect.
        EXPECT_EQ(history.CanUndo(), c.after != nullptr);
        // Without a change there is nothing to undo or redo, so these cases end once the list is
        // shown to be untouched.
        if (!c.after) {
            EXPECT_TRUE(SameBits(events, original)) << ListText(events);
            continue;
        }
        EXPECT_EQ(ListText(events), c.after);
        // The text rounds times to milliseconds, which is enough for the edited list; the undone
        // one must match in every bit.
        ASSERT_TRUE(history.Undo(events));
        EXPECT_TRUE(SameBits(events, original)) << ListText(events);
        ASSERT_TRUE(history.Redo(events));
        EXPECT_EQ(ListText(events), c.after);
        // The second undo shows that the redo left a step that can be undone as exactly as the
        // first.
        ASSERT_TRUE(history.Undo(events));
        EXPECT_TRUE(SameBits(events, original));
    }
}

// A step keeps what it changed: a delete keeps the removed events, not the list.
TEST(EventEdit, AStepKeepsOnlyWhatItChanged) {
    EventList events;
    // Moves only, so a delete has no releases to keep and removes exactly the events selected.
    for (int i = 0; i < 10000; ++i) events.Append(MoveAt(i * 0.01, i, i));
    const EditResult result = ApplyEdit(events, EventEdit::Delete(EventSelection::Range(100, 110)));
    EXPECT_EQ(result.undo.removedEvents.size(), 10u);
    // Ten removed events leave room for just under 100 bytes each; a copy of the 10000-event list
    // would be far beyond this.
    EXPECT_LT(result.undo.Bytes(), 1000u);
    const EditResult moved = ApplyEdit(events, EventEdit::MovePoints(EventSelection::Range(0, 5), 1, 1));
    EXPECT_EQ(moved.undo.oldPoints.size(), 5u);
    // Moving points changes no times, so the step must not store any.
    EXPECT_TRUE(moved.undo.oldTimes.empty());
}

}  // namespace
}  // namespace klikzo
