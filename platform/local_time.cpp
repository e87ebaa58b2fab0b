/*
 * Converts the system time into a std::tm of its own rather than the C library's shared one.
 */
#include "platform/local_time.h"

namespace klikzo::platform {

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

}  // namespace klikzo::platform
