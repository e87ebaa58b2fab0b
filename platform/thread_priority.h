#pragma once

namespace klikzo::platform {

// For a thread whose waits must end on time even on a busy machine (the
// engine's): above the window's and the other programs' threads, below the
// hooks'. Does nothing where the system does not allow it.
void RaiseCurrentThreadPriority();

}  // namespace klikzo::platform
