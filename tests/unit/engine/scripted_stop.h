#pragma once

#include <cstdint>
#include <vector>

#include "engine/stop_signal.h"

namespace klikzo::testing {

// A stop signal that does not sleep: it records each wait and becomes
// signalled at the wait with the given number (1-based, 0 for never).
class ScriptedStop : public StopSignal {
public:
    explicit ScriptedStop(int signalAtWait = 0) : signalAtWait_(signalAtWait) {}
    bool Wait(std::uint32_t ms) override {
        waits.push_back(ms);
        if (signalAtWait_ != 0 && static_cast<int>(waits.size()) >= signalAtWait_) signalled_ = true;
        return signalled_;
    }
    // The waits that would have slept, in order.
    std::vector<std::uint32_t> Pauses() const {
        std::vector<std::uint32_t> pauses;
        for (const auto ms : waits) {
            if (ms != 0) pauses.push_back(ms);
        }
        return pauses;
    }
    std::vector<std::uint32_t> waits;

private:
    int signalAtWait_;
    bool signalled_ = false;
};

}  // namespace klikzo::testing
