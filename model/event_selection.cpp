/*
 * Maintains a set of indices as sorted ranges with a running count. Add merges whatever it
 * overlaps or touches and Remove splits or trims, so two equal selections always have the same
 * ranges and can be compared directly. The binary searches here depend on that order, and each
 * change to the ranges must adjust the count with it.
 */
#include "model/event_selection.h"

#include <algorithm>

namespace klikzo {

EventSelection EventSelection::All(size_t count) { return Range(0, count); }

EventSelection EventSelection::Range(size_t begin, size_t end) {
    EventSelection selection;
    selection.Add(begin, end);
    return selection;
}

void EventSelection::Add(size_t begin, size_t end) {
    if (begin >= end) return;
    // Appending after the last range is the common case (a selection built in order): no search.
    if (ranges_.empty() || ranges_.back().end < begin) {
        ranges_.push_back({begin, end});
        count_ += end - begin;
        return;
    }
    // Here the new range starts inside the last one or right at its end, so only that one can
    // grow: [0, 5) with [3, 8) added becomes [0, 8), and the count rises by 3.
    if (ranges_.back().begin <= begin) {
        const size_t before = ranges_.back().Size();
        ranges_.back().end = std::max(ranges_.back().end, end);
        count_ += ranges_.back().Size() - before;
        return;
    }
    // The first range that touches or follows [begin, end) and the first wholly after it.
    auto first = std::lower_bound(ranges_.begin(), ranges_.end(), begin,
                                  [](const IndexRange& r, size_t at) { return r.end < at; });
    // A range that begins exactly at `end` is included, so touching neighbours merge too.
    auto last = std::upper_bound(first, ranges_.end(), end, [](size_t at, const IndexRange& r) { return at < r.begin; });
    if (first == last) {
        ranges_.insert(first, {begin, end});
        count_ += end - begin;
        return;
    }
    // The old sizes come off before the first range is widened. Adding [1, 4) to [0, 2), [4, 6),
    // [8, 9) leaves [0, 6), [8, 9), and the count goes from 5 to 7.
    for (auto r = first; r != last; ++r) count_ -= r->Size();
    first->begin = std::min(first->begin, begin);
    first->end = std::max((last - 1)->end, end);
    count_ += first->Size();
    ranges_.erase(first + 1, last);
}

void EventSelection::Remove(size_t begin, size_t end) {
    if (begin >= end) return;
    // Only the ranges that overlap [begin, end) change: a Ctrl+click among half a million
    // ranges touches one.
    auto first = std::upper_bound(ranges_.begin(), ranges_.end(), begin,
                                  [](size_t at, const IndexRange& r) { return at < r.end; });
    auto last = std::lower_bound(first, ranges_.end(), end, [](const IndexRange& r, size_t at) { return r.begin < at; });
    if (first == last) return;
    // Copied before the erase invalidates the iterators. Removing [3, 5) from [0, 10) leaves the
    // head [0, 3) and the tail [5, 10).
    const IndexRange head{first->begin, begin}, tail{end, (last - 1)->end};
    for (auto r = first; r != last; ++r) count_ -= std::min(r->end, end) - std::max(r->begin, begin);
    IndexRange pieces[2];
    size_t kept = 0;
    // A piece with nothing left has its begin at or past its end; comparing the two avoids an
    // unsigned size that would wrap.
    if (head.begin < head.end) pieces[kept++] = head;
    if (tail.begin < tail.end) pieces[kept++] = tail;
    const auto at = ranges_.erase(first, last);
    ranges_.insert(at, pieces, pieces + kept);
}

bool EventSelection::Contains(size_t index) const {
    // Finds the first range that ends after the index; no other range could hold it.
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), index,
                               [](size_t at, const IndexRange& r) { return at < r.end; });
    return it != ranges_.end() && it->begin <= index;
}

// Walks both sorted lists once. With [2, 8) selected and [0, 1) and [4, 6) removed, the piece [2,
// 4) becomes [1, 3) and [6, 8) becomes [3, 5), which Add joins into [1, 5).
EventSelection EventSelection::AfterRemoval(const EventSelection& removed) const {
    EventSelection mapped;
    const auto& gone = removed.ranges_;
    size_t g = 0, goneBefore = 0;  // ranges of `removed` wholly before the piece at hand, and their size
    for (IndexRange r : ranges_) {
        size_t at = r.begin;
        while (at < r.end) {
            while (g < gone.size() && gone[g].end <= at) goneBefore += gone[g++].Size();
            if (g < gone.size() && gone[g].begin <= at) {
                at = gone[g].end;  // inside a removed range: skip it
                continue;
            }
            const size_t until = g < gone.size() ? std::min(r.end, gone[g].begin) : r.end;
            mapped.Add(at - goneBefore, until - goneBefore);
            at = until;
        }
    }
    return mapped;
}

EventSelection EventSelection::Within(size_t size) const {
    EventSelection within;
    for (const IndexRange& r : ranges_) {
        // The ranges are sorted, so all later ones lie past the end as well.
        if (r.begin >= size) break;
        within.ranges_.push_back({r.begin, std::min(r.end, size)});
        within.count_ += within.ranges_.back().Size();
    }
    return within;
}

}  // namespace klikzo
