// klikzo-startup-clock.exe: starts a program, stamped on the performance counter, and closes it once
// its window shows, for `./dev bench startup` (tests/bench/startup_time.py). Described in
// tools/startup_clock/README.md.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/timer_resolution.h"
#include "tools/bench/bench_clock.h"
#include "tools/startup_clock/process_launch.h"
#include "tools/startup_clock/startup_options.h"
#include "tools/startup_clock/window_poll.h"

namespace {

// Exit codes. A run that saw the window returns 0 and prints its line on stdout; the failures
// write to stderr instead.
constexpr int kNotShown = 1;
constexpr int kBadCommandLine = 2;
constexpr int kCannotStart = 3;
// Bounds each wait for the process to end, after WM_CLOSE and again after a kill.
constexpr DWORD kCloseTimeoutMs = 20000;

// Asks the window to close, as its close button would, and gives how the program ended.
std::string CloseProgram(HWND window, HANDLE process) {
    // Posting returns at once, so a program that no longer handles messages is caught by the
    // timeout below.
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, kCloseTimeoutMs) != WAIT_OBJECT_0) {
        // Termination finishes after the call returns, so wait again before reporting.
        TerminateProcess(process, 1);
        WaitForSingleObject(process, kCloseTimeoutMs);
        return "killed";
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return std::to_string(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    startup::StartupOptions options;
    std::string error;
    if (!startup::ParseStartupOptions(args, options, error)) {
        std::fprintf(stderr, "klikzo-startup-clock: %s\n", error.c_str());
        return kBadCommandLine;
    }
    // Keeps "\n" as one byte; text mode would write "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    const bench::BenchClock clock;
    // The 1 ms timer period, as Klikzo holds it for a run: sleeps and polls end on time.
    const klikzo::platform::TimerResolutionScope period;
    startup::Launch launch;
    DWORD startError = 0;
    if (!startup::StartProgram(clock, options.program, options.arguments, launch, startError)) {
        std::fprintf(stderr, "klikzo-startup-clock: CreateProcessW failed: %lu\n", startError);
        return kCannotStart;
    }
    const HANDLE process = launch.process.hProcess;
    // The process handle stays open, since the waits and the exit code need it.
    CloseHandle(launch.process.hThread);
    HWND window = nullptr;
    double polled = 0;
    std::string failure;
    for (;;) {
        // Looks before it waits, so a window that is already there is stamped without a poll's
        // delay.
        if ((window = startup::FindShownWindow(launch.process.dwProcessId, options.title))) {
            polled = clock.Now();
            break;
        }
        // Doubles as the pause between polls, and wakes early when the program ends.
        if (WaitForSingleObject(process, options.pollMs) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            failure = "before the program ended with " + std::to_string(code);
            break;
        }
        // Counted from the launch stamp in seconds, hence the factor 1000: the default 60000 gives
        // up once more than 60 s have passed.
        if ((clock.Now() - launch.seconds) * 1000 > options.timeoutMs) {
            failure = "within " + std::to_string(options.timeoutMs / 1000) + " s";
            break;
        }
    }
    if (!window) {
        // Also reached when the program has already ended; the call then has nothing left to stop.
        TerminateProcess(process, 1);
        WaitForSingleObject(process, kCloseTimeoutMs);
        CloseHandle(process);
        std::fprintf(stderr, "klikzo-startup-clock: no window titled as asked %s\n", failure.c_str());
        return kNotShown;
    }
    const std::string ended = CloseProgram(window, process);
    CloseHandle(process);
    // Both stamps come from the same clock, so polled minus launched is the start-up time:
    // 2.500000 and 2.980000 make 0.48 s.
    std::printf("launched=%.6f polled=%.6f pid=%lu ended=%s\n", launch.seconds, polled,
                launch.process.dwProcessId, ended.c_str());
    return 0;
}
