#include <windows.h>

#include "platform/clock.h"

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

}  // namespace klikzo
