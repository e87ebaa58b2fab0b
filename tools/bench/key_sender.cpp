#include "tools/bench/key_sender.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "tools/bench/bench_clock.h"
#include "tools/bench/engine_wait_loop.h"
#include "tools/bench/pass_through_hook.h"

namespace bench {

namespace {

// The mouse buttons' own codes press that button where the pointer is.
bool SendButton(unsigned vk, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    switch (vk) {
        case VK_LBUTTON: input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
        case VK_RBUTTON: input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
        default: input.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
    }
    return SendInput(1, &input, sizeof input) == 1;
}

bool SendOne(unsigned vk, bool down) {
    if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON) return SendButton(vk, down);
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(vk);
    // A scan code as a keyboard would give, so the target's lParam looks like a real key's.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    input.ki.dwExtraInfo = 0;
    return SendInput(1, &input, sizeof input) == 1;
}

}  // namespace

bool SendKeys(const BenchClock& clock, const BenchOptions& options) {
    std::optional<PassThroughHook> hook;  // removed again on return
    if (options.ownHook && !hook.emplace().Installed()) {
        std::fprintf(stderr, "klikzo-bench: the keyboard hook could not be installed\n");
        return false;
    }
    const auto cpuMs = [&options] { return options.ownHook ? ProcessCpuMs() : ThreadCpuMs(); };
    // Looked up once before the first key, so the first press pays no first-call cost.
    for (unsigned vk : options.keys) MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    const double cpuBefore = cpuMs();
    double next = clock.Now();
    for (unsigned round = 0; round < options.repeat; ++round) {
        for (unsigned vk : options.keys) {
            clock.WaitUntil(next, options.sleepOnly);
            const double sent = clock.Now();
            const bool down = SendOne(vk, true);
            if (down && options.holdMs != 0) clock.WaitUntil(sent + options.holdMs / 1000.0, options.sleepOnly);
            if (!down || !SendOne(vk, false)) {
                std::fprintf(stderr, "klikzo-bench: SendInput refused key 0x%X (error %lu)\n", vk,
                             static_cast<unsigned long>(GetLastError()));
                return false;
            }
            std::printf("0x%X %.6f\n", vk, sent);
            std::fflush(stdout);
            next = sent + options.gapMs / 1000.0;
        }
    }
    // On stderr: stdout holds the stamps alone.
    std::fprintf(stderr, "cpu %.1f\n", cpuMs() - cpuBefore);
    return true;
}

}  // namespace bench
