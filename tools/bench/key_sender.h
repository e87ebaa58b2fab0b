#pragma once

#include "tools/bench/bench_options.h"

namespace bench {

class BenchClock;

// Presses each of the options' keys (down, then up `holdMs` later) as a user's key would arrive:
// SendInput without our injection marker, so Klikzo's hooks treat it as the user's. The whole
// list is sent `repeat` times; key-downs follow each other every `gapMs`. The mouse buttons' codes
// (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) press that button where the pointer is. Prints "0xVK SECONDS"
// per key-down, the counter read just before its SendInput, and the CPU at the end: the thread's,
// or with `ownHook` the process's. `sleepOnly`, `ownHook`: see BenchOptions. Returns false when
// SendInput refused, or the hook could not be installed.
bool SendKeys(const BenchClock& clock, const BenchOptions& options);

}  // namespace bench
