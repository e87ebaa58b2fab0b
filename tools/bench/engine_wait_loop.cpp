/*
 * Measures how late the engine's wait returns and what CPU time it costs; the CPU helpers here
 * also serve the other timing loops.
 */
#include "tools/bench/engine_wait_loop.h"

#include <windows.h>

#include <cstdio>

#include "engine/stop_signal.h"

namespace bench {

namespace {

double CpuMs(const FILETIME& kernel, const FILETIME& user) {
    const auto ticks = [](const FILETIME& t) {
        // The halves are joined into 64 bits before adding, so a carry out of the low half isn't
        // lost.
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;  // 100 ns units
}

}  // namespace

double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    return GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user) ? CpuMs(kernel, user) : 0;
}

double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    return GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) ? CpuMs(kernel, user) : 0;
}

void RunEngineWaitLoop(unsigned ms, unsigned count) {
    klikzo::StopEvent stop;
    // Done before the first CPU reading, so its cost stays out of the `cpu` figure.
    stop.Calibrate();
    const double cpuBefore = ThreadCpuMs();
    double deadline = klikzo::NowSeconds();
    for (unsigned i = 0; i < count; ++i) {
        // Counted from the previous deadline, not from the wake-up: a 2 ms delay in one wait
        // doesn't shift the next deadline.
        deadline += ms / 1000.0;
        stop.WaitUntil(deadline);
        const double late = klikzo::NowSeconds() - deadline;
        // Printed between waits, never inside one.
        std::printf("%.4f\n", late * 1000.0);
        std::fflush(stdout);
    }
    std::printf("cpu %.1f\n", ThreadCpuMs() - cpuBefore);
    std::printf("margins kernel %.3f nap %.3f\n", stop.KernelMargin(ms / 1000.0) * 1000, stop.NapMargin(0.0005) * 1000);
}

}  // namespace bench
