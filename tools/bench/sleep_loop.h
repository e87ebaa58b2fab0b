#pragma once

namespace bench {

class BenchClock;

// The machine's own noise: `count` plain Sleep(ms) calls, each one's length in ms on one line.
void RunSleepLoop(const BenchClock& clock, unsigned ms, unsigned count);

}  // namespace bench
