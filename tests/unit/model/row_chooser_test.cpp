/*
 * Replays clicks and keys on a row list and checks which rows end up chosen and where the caret
 * stands. RowChooser is driven together with an EventSelection that the caller owns and hands to
 * each choosing call. Most cases are rows of one table played by Perform; the later tests cover an
 * empty list, a list that shrank and a very long range. The outcome depends on the order of
 * actions, because a later Shift or Space works from the caret and anchor left by earlier ones.
 */
#include "model/row_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klikzo {
namespace {

// One user action: a click (row -1: below the last row), a right click, a key's move, or Space.
struct Action {
    enum Kind { Click, RightClick, Step, Space } kind;
    long row;  // Click and RightClick
    RowStep step;
    ChoiceKeys keys;
};

// These helpers fill the fields their kind does not use with placeholders, such as RowStep::Up for
// a click; Perform reads just the fields that belong to the kind.
Action Click(long row, ChoiceKeys keys = {}) { return {Action::Click, row, RowStep::Up, keys}; }
Action Right(long row) { return {Action::RightClick, row, RowStep::Up, {}}; }
Action Key(RowStep step, ChoiceKeys keys = {}) { return {Action::Step, 0, step, keys}; }
Action Space(ChoiceKeys keys = {}) { return {Action::Space, 0, RowStep::Up, keys}; }

constexpr ChoiceKeys kShift{true, false};
constexpr ChoiceKeys kCtrl{false, true};
constexpr ChoiceKeys kBoth{true, true};

// 100 rows, rows 10 to 19 shown (10 a page) unless a case scrolls.
constexpr size_t kRows = 100;

// Plays the actions in order on the caller's chooser and selection, so both can still be inspected
// afterwards, and returns the ranges left chosen.
std::vector<IndexRange> Perform(RowChooser& chooser, EventSelection& selection, const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        switch (a.kind) {
            case Action::Click:
                // A negative row becomes nullopt, the chooser's form of a click below the last
                // row; cast straight to size_t it would be a huge index.
                chooser.Click(selection, a.row < 0 ? std::nullopt : std::optional<size_t>(a.row), a.keys);
                break;
            case Action::RightClick:
                chooser.RightClick(selection, a.row < 0 ? std::nullopt : std::optional<size_t>(a.row));
                break;
            case Action::Step:
                // A key takes two calls: StepTarget works out the row from the caret, the row
                // count and the shown page, then MoveTo applies it with the modifier keys. With no
                // target, nothing moves. The page stays at row 10 throughout, as nothing here
                // scrolls.
                if (const auto to = chooser.StepTarget(a.step, kRows, {10, 10})) chooser.MoveTo(selection, *to, a.keys);
                break;
            case Action::Space:
                chooser.Space(selection, a.keys);
                break;
        }
    }
    return selection.Ranges();
}

// What each run of clicks and keys leaves chosen, and where the caret ends.
TEST(RowChooser, ClicksAndKeysChooseAsAWindowsListDoes) {
    struct Case {
        const char* what;
        std::vector<Action> actions;
        // Half-open ranges: {15, 16} is row 15 alone.
        std::vector<IndexRange> chosen;
        long caret;
    };
    // Shift replaces the choice with the run from the anchor, and Ctrl+click or Ctrl+Space moves
    // that anchor: after 12, Ctrl+Down, Ctrl+Space and Shift+Down, the run is 13 to 14 and row 12
    // is dropped. Ctrl+Shift keeps what was chosen and adds the run. The caret can rest on a row
    // that is not chosen, as when a second Ctrl+click takes row 2 away. A page step from the
    // page's edge moves nine rows, one less than the page: 19 to 28, and 10 to 1.
    const Case cases[] = {
        {"a click chooses one row", {Click(12), Click(15)}, {{15, 16}}, 15},
        {"Shift+click: from the last click", {Click(12), Click(15, kShift)}, {{12, 16}}, 15},
        {"Shift+click upwards", {Click(15), Click(12, kShift)}, {{12, 16}}, 12},
        {"Shift+click again: the anchor stays", {Click(12), Click(15, kShift), Click(13, kShift)}, {{12, 14}}, 13},
        {"Ctrl+clicks add and take away", {Click(2), Click(4, kCtrl), Click(6, kCtrl), Click(2, kCtrl)},
         {{4, 5}, {6, 7}}, 2},
        {"Ctrl+Shift+click adds a run", {Click(2), Click(5, kCtrl), Click(7, kBoth)}, {{2, 3}, {5, 8}}, 7},
        {"a click below the rows chooses nothing", {Click(3), Click(-1)}, {}, 3},
        {"Ctrl+click below the rows keeps them", {Click(3), Click(-1, kCtrl)}, {{3, 4}}, 3},
        {"a right click on a chosen row keeps them all", {Click(2), Click(6, kShift), Right(4)}, {{2, 7}}, 4},
        {"a right click elsewhere chooses that row", {Click(2), Click(6, kShift), Right(9)}, {{9, 10}}, 9},
        {"arrows move the chosen row", {Click(12), Key(RowStep::Down), Key(RowStep::Down), Key(RowStep::Up)},
         {{13, 14}}, 13},
        {"the first arrow chooses the first row", {Key(RowStep::Down)}, {{0, 1}}, 0},
        {"Shift+arrows extend from the anchor", {Click(12), Key(RowStep::Down, kShift), Key(RowStep::Down, kShift)},
         {{12, 15}}, 14},
        {"Shift+arrows back over the anchor", {Click(12), Key(RowStep::Down, kShift), Key(RowStep::Up, kShift),
                                                Key(RowStep::Up, kShift)}, {{11, 13}}, 11},
        {"Ctrl+arrows move the caret only", {Click(12), Key(RowStep::Down, kCtrl), Key(RowStep::Down, kCtrl)},
         {{12, 13}}, 14},
        {"Ctrl+Space toggles the caret's row", {Click(12), Key(RowStep::Down, kCtrl), Key(RowStep::Down, kCtrl),
                                                 Space(kCtrl)}, {{12, 13}, {14, 15}}, 14},
        {"Shift after Ctrl+Space extends from there", {Click(12), Key(RowStep::Down, kCtrl), Space(kCtrl),
                                                        Key(RowStep::Down, kShift)}, {{13, 15}}, 14},
        {"Space chooses the caret's row alone", {Click(12), Key(RowStep::Down, kCtrl), Space()}, {{13, 14}}, 13},
        {"Home and End", {Click(50), Key(RowStep::Home)}, {{0, 1}}, 0},
        {"Shift+End chooses to the last row", {Click(50), Key(RowStep::End, kShift)}, {{50, 100}}, 99},
        {"Up at the top stays", {Click(0), Key(RowStep::Up)}, {{0, 1}}, 0},
        {"Down at the end stays", {Click(99), Key(RowStep::Down)}, {{99, 100}}, 99},
        // Rows 10 to 19 shown: page down goes to the page's last row first, then a page on.
        {"page down: to the shown page's end", {Click(12), Key(RowStep::PageDown)}, {{19, 20}}, 19},
        {"page down from there: a page on", {Click(19), Key(RowStep::PageDown)}, {{28, 29}}, 28},
        {"page up: to the shown page's top", {Click(15), Key(RowStep::PageUp)}, {{10, 11}}, 10},
        {"page up from the top: a page back", {Click(10), Key(RowStep::PageUp)}, {{1, 2}}, 1},
        {"Shift+page down extends", {Click(12), Key(RowStep::PageDown, kShift)}, {{12, 20}}, 19},
    };
    for (const Case& c : cases) {
        // A fresh chooser and selection for each case, so no caret or anchor carries over from the
        // one before.
        RowChooser chooser;
        EventSelection selection;
        EXPECT_EQ(Perform(chooser, selection, c.actions), c.chosen) << c.what;
        EXPECT_EQ(chooser.Caret(), std::optional<size_t>(static_cast<size_t>(c.caret))) << c.what;
        // Count must equal the summed sizes of the ranges; overlapping ranges or a count not kept
        // up to date would show here.
        size_t counted = 0;
        for (const IndexRange& r : selection.Ranges()) counted += r.Size();
        EXPECT_EQ(selection.Count(), counted) << c.what;
    }
}

// With no rows, each step yields no target instead of row 0, and Space without a caret chooses
// nothing.
TEST(RowChooser, AnEmptyListHasNowhereToGo) {
    RowChooser chooser;
    for (const RowStep step : {RowStep::Up, RowStep::Down, RowStep::PageUp, RowStep::PageDown, RowStep::Home,
                               RowStep::End}) {
        EXPECT_FALSE(chooser.StepTarget(step, 0, {0, 10}));
    }
    EventSelection selection;
    chooser.Space(selection, {});
    EXPECT_TRUE(selection.Empty());
}

// A list that shrank under the caret (an edit took rows out): keys stay within it.
TEST(RowChooser, KeysStayWithinAListThatShrank) {
    RowChooser chooser;
    EventSelection selection;
    // The caret is left at 90 while the calls below pass 50 rows, the last being 49. Up gives 49
    // and not 48, because 90 lies beyond the end. Page up goes to 40, the top of the shown page.
    chooser.Click(selection, 90, {});
    EXPECT_EQ(chooser.StepTarget(RowStep::Down, 50, {40, 10}), 49u);
    EXPECT_EQ(chooser.StepTarget(RowStep::Up, 50, {40, 10}), 49u);
    EXPECT_EQ(chooser.StepTarget(RowStep::PageDown, 50, {40, 10}), 49u);
    EXPECT_EQ(chooser.StepTarget(RowStep::PageUp, 50, {40, 10}), 40u);
}

// Space and Shift never choose a row the list no longer has.
TEST(RowChooser, ACaretPastAShrunkListGoes) {
    RowChooser chooser;
    EventSelection selection;
    chooser.Click(selection, 40, {});
    // Ctrl+click puts both the caret and the anchor on row 90, which the cut to 50 rows then
    // removes.
    chooser.Click(selection, 90, kCtrl);
    chooser.KeepWithin(50);
    EXPECT_FALSE(chooser.Caret());
    // KeepWithin is not handed the selection, so the chosen rows have to be cleared separately.
    selection.Clear();
    chooser.Space(selection, {});
    EXPECT_TRUE(selection.Empty());
    // The anchor went along with the caret, so Shift has nothing to extend from and row 45 is
    // chosen alone; an anchor kept at 90 would have brought in rows past the end.
    chooser.Click(selection, 45, kShift);
    EXPECT_EQ(selection.Ranges(), (std::vector<IndexRange>{{45, 46}}));
}

// Shift+clicks over a million rows hold one range, however far apart.
TEST(RowChooser, AShiftClickOverAMillionRowsIsOneRange) {
    RowChooser chooser;
    EventSelection selection;
    chooser.Click(selection, 0, {});
    chooser.Click(selection, 499999, kShift);
    EXPECT_EQ(selection.Ranges(), (std::vector<IndexRange>{{0, 500000}}));
    EXPECT_EQ(selection.Count(), 500000u);
}

}  // namespace
}  // namespace klikzo
