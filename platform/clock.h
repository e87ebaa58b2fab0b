#pragma once

namespace klikzo {

// Seconds from a fixed point in the past: the performance counter on Windows,
// the steady clock elsewhere. Every deadline of the engine and every time stamp
// of a recording is read from it.
double NowSeconds();

// Seconds since 1970-01-01 00:00 UTC, with their fraction, as precisely as the system keeps
// them: not in the steps of the plain system time (16 ms under Wine).
double UtcSecondsNow();

}  // namespace klikzo
