/*
 * Runs an undo history through its limit, its redo rules and long series of random edits. In each
 * test one list and its history belong together: Apply changes the list in place and records the
 * step, and Undo and Redo then change that same list, so every call builds on the state the last
 * one left. States along the way are compared as short text, full returns to the start bit for
 * bit.
 */
#include "model/edit_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "event_list_text.h"

namespace klikzo {
namespace {

using namespace test;

// Click i goes down at i * 0.1 s and up 0.05 s later, at x = i, so the list holds two events for
// each click and an event's x tells which click it came from.
EventList Clicks(int count) {
    EventList events;
    for (int i = 0; i < count; ++i) {
        events.Append(LeftDown(i * 0.1, i, 0));
        events.Append(LeftUp(i * 0.1 + 0.05, i, 0));
    }
    return events;
}

TEST(EditHistory, KeepsItsLimitDroppingTheOldest) {
    EventList events = Clicks(10);
    EditHistory history(3);
    // states[n] is the list after n edits, with the untouched list at 0.
    std::vector<std::string> states{ListText(events)};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(history.Apply(events, EventEdit::MovePoints(EventSelection::All(events.size()), 1, 0)).changed);
        states.push_back(ListText(events));
    }
    // Edits 1 and 2 have been dropped, so the undos of edits 5, 4 and 3 give states 4, 3 and 2. A
    // fourth undo returns false and must leave the list at state 2.
    EXPECT_EQ(history.UndoSteps(), 3u);
    for (int i = 4; i >= 2; --i) {
        ASSERT_TRUE(history.Undo(events));
        EXPECT_EQ(ListText(events), states[i]);
    }
    EXPECT_FALSE(history.Undo(events));
    EXPECT_EQ(ListText(events), states[2]);
}

TEST(EditHistory, UndoesFiftyStepsByDefault) {
    EventList events = Clicks(3);
    const EventList original = Clicks(3);
    EditHistory history;
    // Each step puts the events from index 1 on 10 ms later. After fifty rounded additions, plain
    // subtraction could leave other last bits, which SameBits would report.
    for (int i = 0; i < 50; ++i) history.Apply(events, EventEdit::InsertWait(EventSelection::Range(1, 2), 10));
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(history.Undo(events));
    EXPECT_TRUE(SameBits(events, original));
}

// Undo, redo, and a new edit after an undo, which ends what could be redone.
TEST(EditHistory, RedoesWhatWasUndoneUntilANewEdit) {
    EventList events = Clicks(4);
    EditHistory history;
    EXPECT_FALSE(history.Undo(events));
    EXPECT_FALSE(history.Redo(events));
    history.Apply(events, EventEdit::Delete(EventSelection::Range(0, 2)));
    const std::string deleted = ListText(events);
    history.Apply(events, EventEdit::SetPoint(EventSelection::All(events.size()), 5, 5));
    const std::string placed = ListText(events);
    history.Undo(events);
    history.Undo(events);
    // After two undos the older edit is next: redo goes through the steps in the order they were
    // first made.
    EXPECT_EQ(history.NextRedo()->kind, EditKind::Delete);
    ASSERT_TRUE(history.Redo(events));
    EXPECT_EQ(ListText(events), deleted);
    ASSERT_TRUE(history.Redo(events));
    EXPECT_EQ(ListText(events), placed);
    EXPECT_FALSE(history.Redo(events));
    history.Undo(events);
    // Only the SetPoint step was undone, so the delete is still the first step to undo and this
    // wait becomes the second.
    history.Apply(events, EventEdit::InsertWait(EventSelection::Range(0, 1), 5));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.NextUndo()->kind, EditKind::InsertWait);
    EXPECT_EQ(history.UndoSteps(), 2u);
}

// What is held down at the end of a replay of the list: key codes and buttons (+1000).
std::set<unsigned> HeldAtEnd(const EventList& events) {
    // A set, so repeated presses of one input count once and a single release ends them. A release
    // without a press removes nothing.
    std::set<unsigned> held;
    for (const RecordedEvent& e : events) {
        if (e.action != EventAction::Down && e.action != EventAction::Up) continue;
        const unsigned input = e.family == EventFamily::Key ? e.vk : 1000 + e.button;
        if (e.action == EventAction::Down) held.insert(input);
        else held.erase(input);
    }
    return held;
}

// std::includes needs both ranges in sorted order, which std::set gives.
bool IsSubset(const std::set<unsigned>& part, const std::set<unsigned>& whole) {
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// Random edits on a random recording: times never go back, nothing the list released
// is left down, and undoing them all gives back the recording bit for bit.
TEST(EditHistory, RandomEditsUndoneGiveBackTheRecording) {
    // A fixed seed, so a failing round fails again when the same build is run again.
    std::mt19937 random(20261218);
    // n must be above 0 because of the remainder; the edit loop ends on an empty list before
    // below(events.size()) is reached.
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    for (int round = 0; round < 20; ++round) {
        EventList events;
        double t = 0;
        for (int i = 0; i < 300; ++i) {
            // Steps of 0 to 29 ms, so neighbours with equal times occur as well.
            t += below(30) / 1000.0;
            const int x = static_cast<int>(below(200)), y = static_cast<int>(below(200));
            // Presses and releases are drawn independently, so some have no partner. Values 4 to 6
            // all give a move.
            switch (below(7)) {
                case 0: events.Append(KeyDown(t, 65 + static_cast<unsigned>(below(3)))); break;
                case 1: events.Append(KeyUp(t, 65 + static_cast<unsigned>(below(3)))); break;
                case 2: events.Append(RecordedEvent::Button(t, static_cast<int>(below(3)), below(2) == 0, x, y)); break;
                case 3: events.Append(WheelAt(t, below(2) ? 120 : -120)); break;
                default: events.Append(MoveAt(t, x, y)); break;
            }
        }
        EventList original;
        for (const RecordedEvent& e : events) original.Append(e);
        // More room than the 40 edits of a round need, so no step is dropped and the undos can
        // reach the recording.
        EditHistory history(1000);
        for (int step = 0; step < 40 && !events.empty(); ++step) {
            EventSelection selection;
            // Zero to three ranges of 1 to 20 events. Some selections are therefore empty, and
            // some run past the end of the list.
            for (size_t pieces = below(4); pieces > 0; --pieces) {
                const size_t begin = below(events.size());
                selection.Add(begin, begin + 1 + below(20));
            }
            const auto kind = static_cast<EditKind>(below(10));
            EventEdit edit{kind, selection, static_cast<double>(below(300)), static_cast<std::int32_t>(below(50)) - 25,
                           static_cast<std::int32_t>(below(50)) - 25, static_cast<double>(below(40))};
            // Taken before Apply, which changes the list in place. An edit may end a hold that was
            // there, but must not add one.
            const auto heldBefore = HeldAtEnd(events);
            history.Apply(events, edit);
            ASSERT_TRUE(IsSubset(HeldAtEnd(events), heldBefore)) << "edit " << static_cast<int>(kind);
            for (size_t i = 1; i < events.size(); ++i) ASSERT_LE(events[i - 1].t, events[i].t);
        }
        while (history.Undo(events)) {
        }
        ASSERT_TRUE(SameBits(events, original)) << "round " << round;
    }
}

}  // namespace
}  // namespace klikzo
