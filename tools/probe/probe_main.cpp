// klikzo-probe.exe: a target window for the end-to-end tests. It logs every keyboard and mouse
// message that reaches it or its children, with a time stamp, to a file that tests read from
// Linux while it runs. The log format is described in tools/probe/README.md.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/probe/message_names.h"
#include "tools/probe/probe_log.h"
#include "tools/probe/probe_options.h"
#include "tools/probe/probe_window.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kNoLog = 3;
constexpr int kNoWindow = 4;

std::vector<std::wstring> Arguments() {
    std::vector<std::wstring> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
    LocalFree(argv);
    return args;
}

void SayOnStderr(const std::wstring& text) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!err || err == INVALID_HANDLE_VALUE) return;
    const std::wstring line = L"klikzo-probe: " + text + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), &bytes[0], size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void LogMessage(probe::ProbeLog& log, const probe::ProbeClock& clock, const probe::ProbeWindow& window,
                const MSG& msg) {
    char fallback[16];
    log.Writef("%.6f %s wParam=0x%llX lParam=0x%08llX window=%s time=%lu", clock.Seconds(),
               probe::MessageName(msg.message, fallback), static_cast<unsigned long long>(msg.wParam),
               static_cast<unsigned long long>(static_cast<ULONG_PTR>(msg.lParam)),
               window.NameOf(msg.hwnd).c_str(), static_cast<unsigned long>(msg.time));
}

// --hook-input: each key and button is stamped as it reaches the low-level hooks. A hook installed
// later is called first, so the probe's (made after Klikzo) stamps input before Klikzo's hook sees
// it. The stamp is logged by the message loop: no file write holds up the hooks after this one.
struct HookStamp {
    double seconds;
    bool key;
    DWORD what;  // the key's vk, or the mouse message
    bool down;
};
const probe::ProbeClock* probeClock = nullptr;
std::vector<HookStamp> hookStamps;
constexpr UINT kLogHookStamps = WM_APP + 1;

LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        hookStamps.push_back(
            {probeClock->Seconds(), true, key->vkCode, wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN});
        PostThreadMessageW(GetCurrentThreadId(), kLogHookStamps, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Buttons only: moves would flood the log.
LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam != WM_MOUSEMOVE) {
        hookStamps.push_back({probeClock->Seconds(), false, static_cast<DWORD>(wParam), false});
        PostThreadMessageW(GetCurrentThreadId(), kLogHookStamps, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void LogHookStamps(probe::ProbeLog& log) {
    for (const HookStamp& stamp : hookStamps) {
        if (stamp.key) {
            log.Writef("%.6f LLKEY vk=0x%02lX %s", stamp.seconds, static_cast<unsigned long>(stamp.what),
                       stamp.down ? "down" : "up");
        } else {
            char fallback[16];
            log.Writef("%.6f LLMOUSE %s", stamp.seconds, probe::MessageName(stamp.what, fallback));
        }
    }
    hookStamps.clear();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const probe::ProbeClock clock;
    // Points in the screen's own pixels, as Klikzo (per-monitor aware) sends them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    probe::ProbeOptions options;
    std::wstring error;
    if (!probe::ParseProbeOptions(Arguments(), options, error)) {
        SayOnStderr(error);
        return kBadCommandLine;
    }

    probe::ProbeLog log;
    if (!log.Open(options.logPath)) {
        SayOnStderr(L"cannot open " + options.logPath);
        return kNoLog;
    }

    probe::ProbeWindow window;
    std::string failure;
    if (!window.Create(instance, options, failure)) {
        log.Write("ERROR " + failure);
        return kNoWindow;
    }
    window.Show();
    probeClock = &clock;
    HHOOK keyHook = options.hookInput ? SetWindowsHookExW(WH_KEYBOARD_LL, KeyHook, instance, 0) : nullptr;
    HHOOK mouseHook = options.hookInput ? SetWindowsHookExW(WH_MOUSE_LL, MouseHook, instance, 0) : nullptr;
    if (options.hookInput && (!keyHook || !mouseHook)) {
        log.Write("ERROR no low-level hook");
        return kNoWindow;
    }
    char start[40];
    std::snprintf(start, sizeof start, " qpc=%.6f", clock.StartSeconds());
    log.Write("READY " + window.Describe() + start);

    // Input and posted messages for every window of this thread pass through here, so one
    // place sees what the main window and each child receive, in the order they receive it.
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        if (msg.hwnd == nullptr && msg.message == kLogHookStamps) {
            LogHookStamps(log);
            continue;
        }
        if (probe::IsInputMessage(msg.message)) LogMessage(log, clock, window, msg);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (keyHook) UnhookWindowsHookEx(keyHook);
    if (mouseHook) UnhookWindowsHookEx(mouseHook);
    const int code = got == 0 ? static_cast<int>(msg.wParam) : 1;
    log.Writef("%.6f EXIT code=%d", clock.Seconds(), code);
    return code;
}
