// klikzo-bench.exe: the Windows half of the timing run (tests/bench/wine_timing.py): plain
// Sleep figures for comparison, key presses whose send time is known on the performance
// counter, and the cost of waking a waiting thread. Described in tools/bench/README.md.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/timer_resolution.h"
#include "tools/bench/bench_clock.h"
#include "tools/bench/bench_options.h"
#include "tools/bench/engine_wait_loop.h"
#include "tools/bench/handover_loop.h"
#include "tools/bench/click_sequence.h"
#include "tools/bench/key_sender.h"
#include "tools/bench/sleep_loop.h"

namespace {

constexpr int kSendFailed = 1;
constexpr int kBadCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    bench::BenchOptions options;
    std::string error;
    if (!bench::ParseBenchOptions(args, options, error)) {
        std::fprintf(stderr, "klikzo-bench: %s\n", error.c_str());
        return kBadCommandLine;
    }
    // LF line ends, like the probe's log and the driver's output.
    _setmode(_fileno(stdout), _O_BINARY);
    const bench::BenchClock clock;
    // The 1 ms timer period, as Klikzo holds it for a run: sleeps and polls end on time.
    const klikzo::platform::TimerResolutionScope period;
    switch (options.command) {
        case bench::Command::Now:
            std::printf("%.6f\n", clock.Now());
            return 0;
        case bench::Command::Sleep:
            bench::RunSleepLoop(clock, options.sleepMs, options.sleepCount);
            return 0;
        case bench::Command::EngineWait:
            bench::RunEngineWaitLoop(options.sleepMs, options.sleepCount);
            return 0;
        case bench::Command::Handover:
            bench::RunHandoverLoop(clock, options.handoverCount, options.handoverGapMs);
            return 0;
        case bench::Command::Send:
            return bench::SendKeys(clock, options) ? 0 : kSendFailed;
        case bench::Command::Clicks:
            return bench::ClickSequence(clock, options) ? 0 : kSendFailed;
    }
    return kBadCommandLine;
}
