#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/clock.h"
#include "storage/event_list.h"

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
    // Moves closer than 20 ms or 3 pixels (Manhattan) to the last recorded move are dropped.
    void AddMove(int x, int y);
    // `button` is a MouseButton; any unknown value is taken as the left button.
    void AddButton(int button, bool down, int x, int y);
    void AddWheel(int delta, int x, int y);

    // The events so far, handed over: the recorder holds none afterwards.
    EventList TakeEvents();
    size_t Count() const;

private:
    // Seconds since the start, rounded to 0.0001 s as the file keeps them.
    double Stamp(double reading) const;
    void Append(const RecordedEvent& event);

    const Clock clock_;
    const double startTime_;

    mutable std::mutex lock_;
    double lastMoveTime_ = 0;
    int lastMoveX_ = 0;
    int lastMoveY_ = 0;
    EventList events_;
};

}  // namespace klikzo
