#pragma once

#include <vector>

namespace bench {

class BenchClock;

// Presses each key of `keys` (down, then up `holdMs` later) as a user's key would arrive:
// SendInput without our injection marker, so Klikzo's hooks treat it as the user's. The whole
// list is sent `repeat` times; key-downs follow each other every `gapMs`. The mouse buttons' codes
// (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) press that button where the pointer is. Prints "0xVK SECONDS"
// per key-down, the counter read just before its SendInput, and the thread's CPU at the end.
// `sleepOnly`: see BenchOptions. Returns false when SendInput refused.
bool SendKeys(const BenchClock& clock, const std::vector<unsigned>& keys, unsigned gapMs, unsigned holdMs,
              unsigned repeat, bool sleepOnly);

}  // namespace bench
