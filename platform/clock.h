#pragma once

namespace klikzo {

// Seconds from a fixed point in the past: the performance counter on Windows,
// the steady clock elsewhere. Every deadline of the engine and every time stamp
// of a recording is read from it.
double NowSeconds();

}  // namespace klikzo
