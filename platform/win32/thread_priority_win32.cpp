/*
 * Raises the calling thread one step above normal and ignores a refusal.
 */
#include <windows.h>

#include "platform/thread_priority.h"

namespace klikzo::platform {

void RaiseCurrentThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL); }

}  // namespace klikzo::platform
