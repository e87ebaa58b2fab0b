#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "model/event_list.h"

namespace klikzo {

// Collects the user's key and mouse events while a recording is made. The add
// calls run inside the low-level hook callbacks: each decodes one event into a
// chunk that never moves, with no allocation but one per chunk. Safe to feed
// from more than one thread.
class Recorder {
public:
    using Clock = std::function<double()>;

    // The recording's time starts at the clock's first reading.
    explicit Recorder(Clock clock = NowSeconds);

    void AddKey(bool down, std::uint32_t vk, std::uint32_t scan);
    // Moves closer than 20 ms or 3 pixels (Manhattan) to the last recorded move are
    // dropped, but the last one dropped is kept for the next button or wheel event.
    void AddMove(int x, int y);
    // `button` is a MouseButton; any unknown value is taken as the left button. The
    // last move dropped before it, where it differs from the last recorded one, is
    // recorded first, so that a replay's pointer goes the whole way.
    void AddButton(int button, bool down, int x, int y);
    void AddWheel(int delta, int x, int y);

    // At most this many events are kept; later ones are counted as dropped.
    explicit Recorder(size_t maxEvents, Clock clock = NowSeconds);

    // The machine sleeps: the recording's clock stands still until Resume, so that
    // a replay does not wait out the sleep.
    void Pause();
    void Resume();

    // The events so far, handed over: the recorder holds none afterwards.
    EventList TakeEvents();
    size_t Count() const;
    size_t Dropped() const;

    // Makes sure that a few chunks of memory wait, already touched, for the
    // events to come, so that no append inside a hook waits for fresh memory
    // from the system. The window's thread calls it now and then while recording.
    void KeepSpareChunks();

private:
    // Seconds since the start, rounded to 0.0001 s as the file keeps them.
    double Stamp(double reading) const;
    void Append(const RecordedEvent& event);
    void AppendLocked(const RecordedEvent& event);
    void AppendPendingMoveLocked();

    const size_t maxEvents_;
    const Clock clock_;
    const double startTime_;
    size_t dropped_ = 0;

    // Never held while lock_ is taken, nor the other way round.
    mutable std::mutex pauseLock_;
    double pausedAt_ = -1;  // a reading of the clock while paused, else negative
    double pausedSeconds_ = 0;

    mutable std::mutex lock_;
    double lastMoveTime_ = 0;
    int lastMoveX_ = 0;
    int lastMoveY_ = 0;
    bool movePending_ = false;
    double pendingMoveTime_ = 0;
    RecordedEvent pendingMove_{};
    EventList events_;
    std::vector<EventList::Chunk> spare_;
};

}  // namespace klikzo
