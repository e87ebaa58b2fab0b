/*
 * Plays the click steps against one running deadline, `due`, which moves on by the planned times
 * and not by the measured ones. The step list must not be empty, which ParseClicks ensures.
 */
#include "tools/bench/click_sequence.h"

#include <windows.h>

#include <cstdio>

#include "tools/bench/bench_clock.h"

namespace bench {

namespace {

bool SendLeft(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    return SendInput(1, &input, sizeof input) == 1;
}

}  // namespace

bool ClickSequence(const BenchClock& clock, const BenchOptions& options) {
    const std::vector<ClickStep>& steps = options.clickSteps;
    if (!SetCursorPos(steps.front().x, steps.front().y)) return false;
    double due = clock.Now() + 0.05;
    for (unsigned pass = 0; pass < options.repeat; ++pass) {
        for (size_t k = 0; k < steps.size(); ++k) {
            clock.WaitUntil(due);
            if (!SendLeft(true)) return false;
            due += steps[k].holdMs / 1000.0;
            clock.WaitUntil(due);
            if (!SendLeft(false)) return false;
            const ClickStep& next = steps[(k + 1) % steps.size()];
            if (!SetCursorPos(next.x, next.y)) return false;
            // With hold 20, wait 80 and gap 500, the next press is due 100 ms after this one
            // within a pass, and 600 ms after it from the last step.
            due += steps[k].waitMs / 1000.0 + (k + 1 == steps.size() ? options.gapMs / 1000.0 : 0);
        }
    }
    return true;
}

}  // namespace bench
