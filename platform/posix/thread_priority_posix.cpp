#include "platform/thread_priority.h"

namespace klikzo::platform {

// Raising a thread needs privileges that a test run has no business with.
void RaiseCurrentThreadPriority() {}

}  // namespace klikzo::platform
