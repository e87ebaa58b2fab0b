#include <windows.h>
#include <timeapi.h>

#include "platform/timer_resolution.h"

namespace klikzo::platform {

TimerResolutionScope::TimerResolutionScope() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}

TimerResolutionScope::~TimerResolutionScope() {
    if (raised_) timeEndPeriod(1);
}

}  // namespace klikzo::platform
