/*
 * Takes a clock reading on either side of each Sleep, giving a baseline to set the other waits
 * against.
 */
#include "tools/bench/sleep_loop.h"

#include <windows.h>

#include <cstdio>

#include "tools/bench/bench_clock.h"
#include "tools/bench/engine_wait_loop.h"

namespace bench {

void RunSleepLoop(const BenchClock& clock, unsigned ms, unsigned count) {
    const double cpuBefore = ThreadCpuMs();
    for (unsigned i = 0; i < count; ++i) {
        const double before = clock.Now();
        Sleep(ms);
        const double after = clock.Now();
        // Printed between samples, never inside one.
        std::printf("%.4f\n", (after - before) * 1000.0);
        std::fflush(stdout);
    }
    // Taken around the whole loop, so it includes the clock readings and the printing as well as
    // the sleeps.
    std::printf("cpu %.1f\n", ThreadCpuMs() - cpuBefore);
}

}  // namespace bench
