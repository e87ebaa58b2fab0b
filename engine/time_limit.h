#pragma once

#include <functional>

#include "engine/stop_signal.h"

namespace klikzo {

// A run's stop with its time limit in it: a wait that would end after the limit ends at
// it, and the limit then counts as a stop, so a hold under way is cut and the run ends
// as a stop ends it. While the limit runs, who listens hears the whole seconds left as
// each second passes. Without a limit it is the stop it wraps.
class TimeLimit : public StopSignal {
public:
    using SecondsLeft = std::function<void(long long secondsLeft)>;

    explicit TimeLimit(StopSignal& stop) : stop_(stop) {}

    // The limit: `seconds` from the counter time `start`; 0 for none.
    void Start(double start, double seconds, SecondsLeft secondsLeft);
    // The limit came before the stop.
    bool Reached() const { return reached_; }

    double Now() override { return stop_.Now(); }
    bool WaitUntil(double deadline) override;
    bool Nap(double seconds) override;
    bool IsSet() override;

private:
    StopSignal& stop_;
    double end_ = 0;
    double nextSecond_ = 0;
    SecondsLeft secondsLeft_;
    bool reached_ = false;
};

}  // namespace klikzo
