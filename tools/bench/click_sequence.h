#pragma once

#include "tools/bench/bench_options.h"

namespace bench {

class BenchClock;

// A plain loop that clicks the options' steps in turn, `repeat` passes, as a program with no
// engine of its own would: each press at its deadline (the holds, the waits and the gap between
// passes kept on the counter, a late step not pushing the later ones back), the pointer put at the
// next step's point with SetCursorPos right after each release, and the left button pressed and
// released with SendInput where the pointer is. Without our injection marker: Klikzo's hooks take
// the clicks for the user's. Returns false when SendInput or SetCursorPos refused.
bool ClickSequence(const BenchClock& clock, const BenchOptions& options);

}  // namespace bench
