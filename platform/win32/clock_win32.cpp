#include <windows.h>

#include "platform/clock.h"
#include "platform/win32/system_function.h"

namespace klikzo {

namespace {

// Whole seconds and the remainder apart: a double of counter / frequency loses
// sub-microsecond digits once the counter is large.
double CounterSeconds(LONGLONG counter, LONGLONG frequency) {
    const LONGLONG whole = counter / frequency;
    return static_cast<double>(whole) + static_cast<double>(counter % frequency) / static_cast<double>(frequency);
}

}  // namespace

double NowSeconds() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        return QueryPerformanceFrequency(&f) ? f.QuadPart : 0;
    }();
    if (frequency == 0) return static_cast<double>(static_cast<DWORD>(GetTickCount())) / 1000.0;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return CounterSeconds(now.QuadPart, frequency);
}

double UtcSecondsNow() {
    // Windows 8 and later; the plain call before.
    using PreciseTime = void(WINAPI*)(FILETIME*);
    static const PreciseTime precise = platform::SystemFunction<PreciseTime>(L"kernel32.dll", "GetSystemTimePreciseAsFileTime");
    FILETIME time{};
    if (precise) {
        precise(&time);
    } else {
        GetSystemTimeAsFileTime(&time);
    }
    // 100 ns steps since 1601; 1970 is 11644473600 s later.
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<double>(ticks / 10000000ULL) - 11644473600.0 + static_cast<double>(ticks % 10000000ULL) / 1e7;
}

}  // namespace klikzo
