#pragma once

namespace klikzo::platform {

// Sleeps `seconds`, with its fraction of a millisecond, as precisely as the system
// can without a round trip to anyone: nothing wakes it early. For the last short
// stretch before a deadline, after the wait that the stop can end.
void PreciseSleep(double seconds);

}  // namespace klikzo::platform
