#pragma once

#include <cstddef>
#include <vector>

namespace klikzo {

// Event indices [begin, end).
struct IndexRange {
    size_t begin;
    size_t end;
    size_t Size() const { return end - begin; }
    bool operator==(const IndexRange& o) const { return begin == o.begin && end == o.end; }
};

// Which events of a list are selected, as sorted, disjoint, non-touching ranges:
// Ctrl+A on a million events is one range, not a million indices.
class EventSelection {
public:
    EventSelection() = default;
    static EventSelection All(size_t count);
    static EventSelection Range(size_t begin, size_t end);

    // Union with [begin, end); an empty range changes nothing.
    void Add(size_t begin, size_t end);
    void Add(size_t index) { Add(index, index + 1); }
    void Remove(size_t begin, size_t end);
    void Remove(size_t index) { Remove(index, index + 1); }
    void Clear() {
        ranges_.clear();
        count_ = 0;
    }
    // Room for as many ranges, for a selection built in order.
    void Reserve(size_t ranges) { ranges_.reserve(ranges); }

    bool Empty() const { return ranges_.empty(); }
    // Kept as the ranges change: the summary line asks at every click.
    size_t Count() const { return count_; }
    // Only when not Empty.
    size_t First() const { return ranges_.front().begin; }
    size_t Last() const { return ranges_.back().end - 1; }
    bool Contains(size_t index) const;
    const std::vector<IndexRange>& Ranges() const { return ranges_; }

    // The same events after `removed` (indices before the removal) were taken out:
    // those removed drop out, the rest move down by how many went before them.
    EventSelection AfterRemoval(const EventSelection& removed) const;
    // Only indices below `size`, for a selection that outlived its list's length.
    EventSelection Within(size_t size) const;

    bool operator==(const EventSelection& o) const { return ranges_ == o.ranges_; }
    bool operator!=(const EventSelection& o) const { return !(*this == o); }

private:
    std::vector<IndexRange> ranges_;
    size_t count_ = 0;
};

}  // namespace klikzo
