#include "tools/bench/bench_clock.h"

namespace bench {

BenchClock::BenchClock() { QueryPerformanceFrequency(&frequency_); }

double BenchClock::Now() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the remainder apart, so a large counter loses no microseconds in the division.
    const long long whole = now.QuadPart / frequency_.QuadPart;
    const long long rest = now.QuadPart % frequency_.QuadPart;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(frequency_.QuadPart);
}

void BenchClock::WaitUntil(double deadline, bool sleepOnly) const {
    for (;;) {
        const double left = deadline - Now();
        if (left <= 0) return;
        if (sleepOnly) {
            Sleep(static_cast<DWORD>(left * 1000.0) + 1);
            return;
        }
        if (left > 0.002) Sleep(static_cast<DWORD>((left - 0.0015) * 1000.0));
    }
}

}  // namespace bench
