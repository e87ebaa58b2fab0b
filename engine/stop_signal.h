#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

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

// A manual-reset event: once set it stays set until reset.
class ManualResetEvent : public StopSignal {
public:
    void Set() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        set_ = false;
    }
    bool IsSet() {
        std::lock_guard<std::mutex> lock(mutex_);
        return set_;
    }
    bool Wait(std::uint32_t ms) override {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

}  // namespace klikzo
