#include "tools/bench/sleep_loop.h"

#include <windows.h>

#include <cstdio>

#include "tools/bench/bench_clock.h"

namespace bench {

void RunSleepLoop(const BenchClock& clock, unsigned ms, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const double before = clock.Now();
        Sleep(ms);
        const double after = clock.Now();
        // Printed between samples, never inside one.
        std::printf("%.4f\n", (after - before) * 1000.0);
        std::fflush(stdout);
    }
}

}  // namespace bench
