#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/clock.h"
#include "storage/event_list.h"
#include "storage/json_value.h"

namespace klikzo {

// Collects the user's key and mouse events while a recording is made. The add
// calls run inside the low-level hook callbacks, so each only builds one small
// object and appends it. Safe to feed from more than one thread.
class Recorder {
public:
    using Clock = std::function<double()>;

    // The recording's time starts at the clock's first reading.
    explicit Recorder(Clock clock = NowSeconds);

    void AddKey(bool down, uint32_t vk, uint32_t scan);
    // Moves closer than 20 ms or 3 pixels (Manhattan) to the last recorded move are dropped.
    void AddMove(int x, int y);
    // `button` is a MouseButton; any unknown value is taken as the left button.
    void AddButton(int button, bool down, int x, int y);
    void AddWheel(int delta, int x, int y);

    EventList Snapshot() const;

private:
    JsonValue NewEvent(double reading, const char* family, const char* what) const;
    void Append(JsonValue event);

    const Clock clock_;
    const double startTime_;

    mutable std::mutex lock_;
    double lastMoveTime_ = 0;
    int lastMoveX_ = 0;
    int lastMoveY_ = 0;
    EventList events_;
};

}  // namespace klikzo
