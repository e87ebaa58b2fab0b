/*
 * Turns hook callbacks into time-stamped entries of an event list, thinning out pointer moves on
 * the way. Each add call reads the clock first and then takes lock_, which covers the list, the
 * spare chunks and the move state. Stamp takes pauseLock_, at times while lock_ is already held.
 * Nothing here takes the two the other way round, and a change must keep that order or two threads
 * can deadlock.
 */
#include "capture/recorder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "model/mouse_button.h"

namespace klikzo {

namespace {

constexpr double kMoveInterval = 0.02;
// Room for 65,536 events ahead (2 MB), far more than a person makes between two top-ups.
constexpr size_t kSpareChunks = 32;
// Room in the chunk table for 8 million events before it has to grow.
constexpr size_t kReservedChunks = 4096;
constexpr long long kMoveDistance = 3;

int KnownButton(int button) { return button == kMouseRight || button == kMouseMiddle ? button : kMouseLeft; }

}  // namespace

Recorder::Recorder(Clock clock) : Recorder(SIZE_MAX, std::move(clock)) {}

// startTime_ calls clock_ and not the parameter, which has been moved from by then; this relies on
// clock_ being declared before startTime_.
Recorder::Recorder(size_t maxEvents, Clock clock)
    : maxEvents_(maxEvents), clock_(std::move(clock)), startTime_(clock_()) {
    events_.ReserveChunks(kReservedChunks);
    spare_.reserve(kSpareChunks);
    KeepSpareChunks();
}

// Counts under the lock, allocates and touches the chunks without it, then hands them over under
// it, so that a hook does not wait for the slow part. Spares used up meanwhile are left to the
// next call.
void Recorder::KeepSpareChunks() {
    size_t missing;
    {
        std::lock_guard<std::mutex> guard(lock_);
        missing = kSpareChunks > spare_.size() ? kSpareChunks - spare_.size() : 0;
    }
    std::vector<EventList::Chunk> fresh;
    for (size_t i = 0; i < missing; ++i) {
        fresh.push_back(EventList::NewChunk());
        // Touched now, so that the system backs it with memory here and not in a hook.
        std::memset(static_cast<void*>(fresh.back().get()), 0, EventList::kChunkSize * sizeof(RecordedEvent));
    }
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& chunk : fresh) spare_.push_back(std::move(chunk));
}

double Recorder::Stamp(double reading) const {
    double elapsed;
    {
        std::lock_guard<std::mutex> guard(pauseLock_);
        // Pauses are taken out: with a start at 100 and a pause from 105 to 165, a reading of 170
        // gives 10. During the pause every reading gives 5.
        elapsed = (pausedAt_ >= 0 ? pausedAt_ : reading) - startTime_ - pausedSeconds_;
    }
    return std::floor(elapsed * 10000 + 0.5) / 10000;
}

void Recorder::Pause() {
    const double reading = clock_();
    std::lock_guard<std::mutex> guard(pauseLock_);
    // A second Pause keeps the first instant, so that Resume subtracts the whole gap.
    if (pausedAt_ < 0) pausedAt_ = reading;
}

void Recorder::Resume() {
    const double reading = clock_();
    std::lock_guard<std::mutex> guard(pauseLock_);
    if (pausedAt_ < 0) return;
    pausedSeconds_ += reading - pausedAt_;
    pausedAt_ = -1;
}

void Recorder::Append(const RecordedEvent& event) {
    std::lock_guard<std::mutex> guard(lock_);
    AppendLocked(event);
}

// The caller holds lock_. The limit is checked first, so a dropped event uses up no spare chunk.
void Recorder::AppendLocked(const RecordedEvent& event) {
    if (events_.size() >= maxEvents_) {
        ++dropped_;
        return;
    }
    if (events_.NeedsChunk() && !spare_.empty()) {
        events_.AddChunk(std::move(spare_.back()));
        spare_.pop_back();
    }
    events_.Append(event);
}

void Recorder::AddKey(bool down, std::uint32_t vk, std::uint32_t scan) {
    Append(RecordedEvent::Key(Stamp(clock_()), down, vk, scan));
}

void Recorder::AddMove(int x, int y) {
    const double reading = clock_();
    std::lock_guard<std::mutex> guard(lock_);
    // In 64 bits: the difference of two extreme int coordinates overflows an int.
    const long long distance = std::llabs(static_cast<long long>(x) - lastMoveX_) +
                               std::llabs(static_cast<long long>(y) - lastMoveY_);
    // Both limits must be met. After a recorded (100, 100), a move to (101, 101) 30 ms later is 2
    // pixels away and is withheld; one to (102, 101) is 3 away and is recorded.
    if (reading - lastMoveTime_ < kMoveInterval || distance < kMoveDistance) {
        movePending_ = true;
        pendingMoveTime_ = reading;
        pendingMove_ = RecordedEvent::Move(Stamp(reading), x, y);
        return;
    }
    movePending_ = false;
    lastMoveTime_ = reading;
    lastMoveX_ = x;
    lastMoveY_ = y;
    AppendLocked(RecordedEvent::Move(Stamp(reading), x, y));
}

void Recorder::AppendPendingMoveLocked() {
    if (!movePending_) return;
    movePending_ = false;
    // The pointer is back where it was last recorded, so there is nothing to add.
    if (pendingMove_.x == lastMoveX_ && pendingMove_.y == lastMoveY_) return;
    // The next move is throttled against this one, as against any recorded move.
    lastMoveTime_ = pendingMoveTime_;
    lastMoveX_ = pendingMove_.x;
    lastMoveY_ = pendingMove_.y;
    AppendLocked(pendingMove_);
}

void Recorder::AddButton(int button, bool down, int x, int y) {
    const double reading = clock_();
    std::lock_guard<std::mutex> guard(lock_);
    // Done under the same lock as the press, so that no other thread's event lands between the
    // two.
    AppendPendingMoveLocked();
    AppendLocked(RecordedEvent::Button(Stamp(reading), KnownButton(button), down, x, y));
}

void Recorder::AddWheel(int delta, int x, int y) {
    const double reading = clock_();
    std::lock_guard<std::mutex> guard(lock_);
    AppendPendingMoveLocked();
    AppendLocked(RecordedEvent::Wheel(Stamp(reading), delta, x, y));
}

// A move still withheld is not handed over, and the recording's time does not start again.
EventList Recorder::TakeEvents() {
    std::lock_guard<std::mutex> guard(lock_);
    EventList taken = std::move(events_);
    events_.Clear();
    events_.ReserveChunks(kReservedChunks);
    return taken;
}

size_t Recorder::Count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_.size();
}

size_t Recorder::Dropped() const {
    std::lock_guard<std::mutex> guard(lock_);
    return dropped_;
}

}  // namespace klikzo
