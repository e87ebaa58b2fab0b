#include <windows.h>

#include "platform/precise_sleep.h"
#include "platform/win32/system_function.h"

namespace klikzo::platform {

namespace {

using DelayExecution = LONG(NTAPI*)(BOOLEAN alertable, const LARGE_INTEGER* interval);

}  // namespace

// NtDelayExecution takes 100 ns units, where Sleep takes whole milliseconds. Under
// Wine it sleeps in the process itself, to within a tenth of a millisecond, where a
// wait on an event goes through the server and ends up to a millisecond late.
void PreciseSleep(double seconds) {
    if (seconds <= 0) return;
    static const DelayExecution delay = SystemFunction<DelayExecution>(L"ntdll.dll", "NtDelayExecution");
    if (!delay) {
        Sleep(static_cast<DWORD>(seconds * 1000));
        return;
    }
    LARGE_INTEGER interval;
    interval.QuadPart = -static_cast<LONGLONG>(seconds * 1e7);  // relative
    delay(FALSE, &interval);
}

}  // namespace klikzo::platform
