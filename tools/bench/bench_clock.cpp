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

}  // namespace bench
