#pragma once

#include <cstdint>

#include "platform/manual_reset_event.h"

namespace klikzo {

// What every wait inside the engine waits on. A step is handed a pointer; a
// missing signal counts as already signalled.
class StopSignal {
public:
    virtual ~StopSignal() = default;
    // Waits up to `ms` milliseconds (0: just looks); true when signalled.
    virtual bool Wait(std::uint32_t ms) = 0;
};

// True when the stop was seen: no signal at all, or a signalled one.
inline bool StopSeen(StopSignal* stop, std::uint32_t ms) { return stop == nullptr || stop->Wait(ms); }

// The engine's stop event.
class StopEvent : public StopSignal {
public:
    void Set() { event_.Set(); }
    void Reset() { event_.Reset(); }
    bool Wait(std::uint32_t ms) override { return event_.Wait(ms); }

private:
    platform::ManualResetEvent event_;
};

}  // namespace klikzo
