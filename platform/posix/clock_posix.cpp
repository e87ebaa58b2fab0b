/*
 * Gives seconds from two clocks: a steady one that clock changes cannot move, and the system's for
 * UTC.
 */
#include <chrono>

#include "platform/clock.h"

namespace klikzo {

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double UtcSecondsNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace klikzo
