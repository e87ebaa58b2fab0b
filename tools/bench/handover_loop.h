#pragma once

namespace bench {

class BenchClock;

// How long one thread takes to wake another that waits for a job, as the window's thread
// wakes the engine: `count` hand-overs, `gapMs` apart, through the standard library's
// mutex and condition variable, then as many through Klikzo's own (platform/wait_condition.h).
// One line per hand-over: "std MS" or "klikzo MS", from the counter read before the notify
// to the one read by the woken thread.
void RunHandoverLoop(const BenchClock& clock, unsigned count, unsigned gapMs);

}  // namespace bench
