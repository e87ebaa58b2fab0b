/*
 * Checks a selection of list indices kept as sorted half-open ranges. Fixed tables cover the
 * merging of ranges and the shift of indices after a removal, while a long random run compares
 * every answer with a plain std::set that gets the same changes. The ranges are checked as well as
 * the answers, since two neighbours that should have merged would still give the right indices.
 */
#include "model/event_selection.h"

#include <gtest/gtest.h>

#include <set>

namespace klikzo {
namespace {

// Gives a braced list the vector type that EventSelection::Ranges() is compared with.
std::vector<IndexRange> Ranges(std::initializer_list<IndexRange> ranges) { return ranges; }

// Ranges merge where they overlap or touch, in whatever order they come.
TEST(EventSelection, AddingMergesTouchingAndOverlappingRanges) {
    struct Case {
        std::vector<IndexRange> added;
        std::vector<IndexRange> ranges;
    };
    // Adding {3, 11} to {2, 4}, {6, 8}, {10, 12} begins inside the first range and ends inside the
    // last, so all become {2, 12}. {4, 6} only touches both neighbours and still joins them into
    // {2, 8}. {5, 5} is empty and must leave no range behind.
    const Case cases[] = {
        {{{2, 4}, {6, 8}}, Ranges({{2, 4}, {6, 8}})},
        {{{2, 4}, {4, 6}}, Ranges({{2, 6}})},
        {{{6, 8}, {2, 4}}, Ranges({{2, 4}, {6, 8}})},
        {{{2, 4}, {6, 8}, {10, 12}, {3, 11}}, Ranges({{2, 12}})},
        {{{2, 4}, {6, 8}, {0, 1}}, Ranges({{0, 1}, {2, 4}, {6, 8}})},
        {{{2, 4}, {6, 8}, {5, 5}}, Ranges({{2, 4}, {6, 8}})},
        {{{2, 4}, {6, 8}, {1, 2}}, Ranges({{1, 4}, {6, 8}})},
        {{{2, 4}, {6, 8}, {8, 9}}, Ranges({{2, 4}, {6, 9}})},
        {{{2, 4}, {6, 8}, {4, 6}}, Ranges({{2, 8}})},
        {{{2, 9}, {3, 4}}, Ranges({{2, 9}})},
    };
    for (const Case& c : cases) {
        EventSelection selection;
        for (const IndexRange& r : c.added) selection.Add(r.begin, r.end);
        EXPECT_EQ(selection.Ranges(), c.ranges);
    }
}

// Against a plain set of indices: removal, count, first, last, contains.
TEST(EventSelection, AgreesWithASetOfIndices) {
    EventSelection selection;
    std::set<size_t> indices;
    unsigned seed = 11;
    // A small generator with a fixed start, so each run makes the same steps. Unsigned overflow
    // wraps by definition, and the division drops the low 16 bits, which vary least in such a
    // generator.
    auto next = [&seed](unsigned limit) { return (seed = seed * 1103515245 + 12345) / 65536 % limit; };
    for (int step = 0; step < 400; ++step) {
        // Lengths of 0 to 7, so empty ranges are added and removed too. The end is at most 66, and
        // the Contains loop up to 69 also looks past everything selected.
        const size_t begin = next(60), end = begin + next(8);
        if (next(3) == 0) {
            selection.Remove(begin, end);
            for (size_t i = begin; i < end; ++i) indices.erase(i);
        } else {
            selection.Add(begin, end);
            for (size_t i = begin; i < end; ++i) indices.insert(i);
        }
        ASSERT_EQ(selection.Count(), indices.size());
        ASSERT_EQ(selection.Empty(), indices.empty());
        // An empty set has no first or last element to read, so both sides are asked only when
        // there is one.
        if (!indices.empty()) {
            ASSERT_EQ(selection.First(), *indices.begin());
            ASSERT_EQ(selection.Last(), *indices.rbegin());
        }
        for (size_t i = 0; i < 70; ++i) ASSERT_EQ(selection.Contains(i), indices.count(i) == 1) << i;
        // Strictly less: ranges that touch, with end equal to the next begin, must have been
        // merged.
        for (size_t r = 1; r < selection.Ranges().size(); ++r)
            ASSERT_LT(selection.Ranges()[r - 1].end, selection.Ranges()[r].begin);
    }
}

TEST(EventSelection, AllIsOneRange) {
    const EventSelection all = EventSelection::All(1000000);
    EXPECT_EQ(all.Ranges().size(), 1u);
    EXPECT_EQ(all.Count(), 1000000u);
    EXPECT_TRUE(EventSelection::All(0).Empty());
    // Within cuts the selection down to the indices below 10.
    EXPECT_EQ(all.Within(10).Ranges(), Ranges({{0, 10}}));
}

// What stays selected after a removal, at its new indices.
TEST(EventSelection, MapsThroughARemoval) {
    struct Case {
        EventSelection selected;
        EventSelection removed;
        std::vector<IndexRange> after;
    };
    EventSelection split;
    split.Add(2, 4);
    split.Add(8, 12);
    // An index moves down by the number of removed indices before it. With {2, 4} and {8, 12}
    // removed, 10 to 20 loses 10 and 11, and four more go before it, so 12 to 19 become {6, 14}.
    // Removing 3 to 8 from the split selection leaves 2 and 9 to 11, which close up into the
    // single range {2, 6}.
    const Case cases[] = {
        {EventSelection::Range(10, 20), EventSelection::Range(0, 5), Ranges({{5, 15}})},
        {EventSelection::Range(10, 20), EventSelection::Range(12, 15), Ranges({{10, 17}})},
        {EventSelection::Range(10, 20), EventSelection::Range(10, 20), {}},
        {EventSelection::Range(10, 20), split, Ranges({{6, 14}})},
        {split, EventSelection::Range(3, 9), Ranges({{2, 6}})},
        {EventSelection::Range(10, 20), EventSelection::Range(20, 30), Ranges({{10, 20}})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.selected.AfterRemoval(c.removed).Ranges(), c.after);
}

}  // namespace
}  // namespace klikzo
