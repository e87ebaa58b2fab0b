#include "engine/stop_signal.h"

#include <cmath>
#include <cstdint>
#include <thread>

namespace klikzo {

namespace {

// The last stretch of every wait is spent watching the clock: longer than a
// short kernel wait overshoots under load, short enough to cost little CPU.
constexpr double kSpinWindow = 0.0015;
// A long wait first sleeps to this far before its deadline, then once more.
constexpr double kLongWaitLanding = 0.010;
constexpr double kLongWait = 0.020;
constexpr double kMaxKernelWaitMs = 0x7FFFFFFF;

}  // namespace

bool StopEvent::WaitUntil(double deadline) {
    for (;;) {
        if (IsSet()) return true;
        const double left = deadline - NowSeconds();
        if (left <= 0) return IsSet();
        if (left > kSpinWindow) {
            const double sleep = left > kLongWait ? left - kLongWaitLanding : left - kSpinWindow;
            const double ms = std::floor(sleep * 1000);
            if (ms >= 1) {
                // A deadline years away saturates instead of wrapping around.
                if (event_.Wait(static_cast<std::uint32_t>(ms < kMaxKernelWaitMs ? ms : kMaxKernelWaitMs))) {
                    return true;
                }
                continue;
            }
        }
        std::this_thread::yield();
    }
}

}  // namespace klikzo
