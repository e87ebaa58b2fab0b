/*
 * Ties a timeBeginPeriod request to the life of an object, loading winmm.dll at first use.
 */
#include <windows.h>

#include "platform/timer_resolution.h"
#include "platform/win32/system_function.h"

namespace klikzo::platform {

namespace {

using TimePeriod = UINT(WINAPI*)(UINT);

}  // namespace

TimerResolutionScope::TimerResolutionScope() {
    static const TimePeriod begin = SystemFunction<TimePeriod>(L"winmm.dll", "timeBeginPeriod");
    raised_ = begin && begin(1) == 0;  // TIMERR_NOERROR
}

TimerResolutionScope::~TimerResolutionScope() {
    static const TimePeriod end = SystemFunction<TimePeriod>(L"winmm.dll", "timeEndPeriod");
    // Windows wants each granted request matched by a timeEndPeriod of the same value, so a
    // refused one is not undone.
    if (raised_ && end) end(1);
}

}  // namespace klikzo::platform
