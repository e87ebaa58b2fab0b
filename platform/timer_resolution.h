#pragma once

namespace klikzo::platform {

// Raises the system timer resolution to 1 ms for its lifetime, so that short
// waits last what they ask for. Does nothing where that is the default.
class TimerResolutionScope {
public:
    TimerResolutionScope();
    ~TimerResolutionScope();
    TimerResolutionScope(const TimerResolutionScope&) = delete;
    TimerResolutionScope& operator=(const TimerResolutionScope&) = delete;

private:
    [[maybe_unused]] bool raised_ = false;  // not where raising needs no undoing
};

}  // namespace klikzo::platform
