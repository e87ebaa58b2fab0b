/*
 * Sleeps for at least the time asked, cut to whole nanoseconds; zero or less returns at once.
 */
#include <chrono>
#include <thread>

#include "platform/precise_sleep.h"

namespace klikzo::platform {

void PreciseSleep(double seconds) {
    if (seconds <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(seconds)));
}

}  // namespace klikzo::platform
