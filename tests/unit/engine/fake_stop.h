#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "engine/stop_signal.h"

namespace klikzo::testing {

// A stop signal on a clock of its own that never sleeps: a wait moves the clock
// to its deadline at once. The stop comes at the wait, or at the look, with the
// given number (1-based; 0 for never). `workPerWait` is the time that passes
// between two waits, as sending input takes time.
class FakeStop : public StopSignal {
public:
    static constexpr double kStart = 1000.0;

    static FakeStop AtWait(int n) {
        FakeStop stop;
        stop.stopAtWait_ = n;
        return stop;
    }
    static FakeStop AtLook(int n) {
        FakeStop stop;
        stop.stopAtLook_ = n;
        return stop;
    }

    double Now() override { return now; }
    bool WaitUntil(double deadline) override {
        now += workPerWait;
        deadlines.push_back(deadline);
        if (onWait) onWait();
        if (stopAtWait_ != 0 && static_cast<int>(deadlines.size()) >= stopAtWait_) set_ = true;
        if (set_) return true;
        if (deadline > now) now = deadline;
        // The process (or the machine) was away during this wait.
        if (stallAtWait != 0 && static_cast<int>(deadlines.size()) == stallAtWait) now += stallSeconds;
        return false;
    }
    bool IsSet() override {
        ++looks;
        if (stopAtLook_ != 0 && looks >= stopAtLook_) set_ = true;
        return set_;
    }

    // The deadlines asked for, in whole milliseconds (or microseconds) from the start.
    std::vector<long long> DeadlinesMs() const { return Deadlines(1e3); }
    std::vector<long long> DeadlinesUs() const { return Deadlines(1e6); }

    double now = kStart;
    double workPerWait = 0;
    int stallAtWait = 0;  // 1-based; 0 for never
    double stallSeconds = 0;
    std::vector<double> deadlines;
    int looks = 0;
    std::function<void()> onWait;  // at each wait, before it ends

private:
    std::vector<long long> Deadlines(double unitsPerSecond) const {
        std::vector<long long> units;
        for (const double d : deadlines) units.push_back(std::llround((d - kStart) * unitsPerSecond));
        return units;
    }

    int stopAtWait_ = 0;
    int stopAtLook_ = 0;
    bool set_ = false;
};

}  // namespace klikzo::testing
