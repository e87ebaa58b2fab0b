#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "model/recorded_event.h"

namespace klikzo {

// The events of a recording in the order they happened, kept in chunks that
// never move: appending never copies what is there already, so the recorder may
// append inside a hook callback, and a million events cost 32 MB, not twice that.
//
// Its begin, end, size and empty are the standard containers' own names, so that
// a range-for and the standard algorithms take it as they take a vector.
class EventList {
public:
    static constexpr size_t kChunkSize = 2048;

    EventList() = default;
    EventList(EventList&&) noexcept = default;
    EventList& operator=(EventList&&) noexcept = default;
    // Lists are handed over or shared, never copied by accident.
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    using Chunk = std::unique_ptr<RecordedEvent[]>;
    static Chunk NewChunk() { return Chunk(new RecordedEvent[kChunkSize]); }

    void Append(const RecordedEvent& event) {
        if (NeedsChunk()) chunks_.push_back(NewChunk());
        chunks_.back()[size_ % kChunkSize] = event;
        ++size_;
    }
    // True when the next Append starts a chunk; AddChunk may supply it.
    bool NeedsChunk() const { return size_ == chunks_.size() * kChunkSize; }
    void AddChunk(Chunk chunk) { chunks_.push_back(std::move(chunk)); }
    // Room in the table of chunks, so that it does not grow while events arrive.
    void ReserveChunks(size_t count) { chunks_.reserve(count); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const RecordedEvent& operator[](size_t i) const { return chunks_[i / kChunkSize][i % kChunkSize]; }
    RecordedEvent& operator[](size_t i) { return chunks_[i / kChunkSize][i % kChunkSize]; }
    void Clear() {
        chunks_.clear();
        size_ = 0;
    }
    // Shrinking frees the chunks past the new end; growing adds events the caller
    // fills, so that an edit can take out or put back events in place.
    void Resize(size_t count) {
        const size_t chunks = (count + kChunkSize - 1) / kChunkSize;
        chunks_.resize(std::min(chunks_.size(), chunks));
        while (chunks_.size() < chunks) chunks_.push_back(NewChunk());
        size_ = count;
    }

    class ConstIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RecordedEvent;
        using difference_type = std::ptrdiff_t;
        using pointer = const RecordedEvent*;
        using reference = const RecordedEvent&;

        ConstIterator(const EventList* list, size_t index) : list_(list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        ConstIterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const ConstIterator& o) const { return index_ == o.index_; }
        bool operator!=(const ConstIterator& o) const { return index_ != o.index_; }

    private:
        const EventList* list_;
        size_t index_;
    };
    ConstIterator begin() const { return {this, 0}; }
    ConstIterator end() const { return {this, size_}; }

private:
    std::vector<Chunk> chunks_;
    size_t size_ = 0;
};

// Whoever holds one plays or forwards it; nobody changes it, so sharing is as
// good as a copy each: a replay job, the macro tables and a trigger message
// hold the same list.
using SharedEventList = std::shared_ptr<const EventList>;

}  // namespace klikzo
