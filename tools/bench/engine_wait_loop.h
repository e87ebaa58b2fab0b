#pragma once

namespace bench {

// The engine's own wait (StopEvent::WaitUntil), as a run waits: `count` deadlines `ms` apart on
// one schedule, each one's lateness in ms on one line; then `cpu MS`, the thread's CPU time over
// the whole loop, and the margins the wait learned.
void RunEngineWaitLoop(unsigned ms, unsigned count);

// The thread's user and kernel time so far, in ms.
double ThreadCpuMs();
// The same for the whole process, all its threads.
double ProcessCpuMs();

}  // namespace bench
