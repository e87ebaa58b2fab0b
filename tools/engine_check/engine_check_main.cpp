// klikzo-engine-check.exe: runs the engine and the hooks through the real
// Win32 pieces, for the end-to-end tests, and logs what the owner window gets.
//
//   klikzo-engine-check LOG key MODE VK COUNT DELAY
//   klikzo-engine-check LOG mouse MODE ACTION_INDEX COUNT DELAY
//   klikzo-engine-check LOG replay MODE RECORDING COUNT GAP TURBO
//   klikzo-engine-check LOG hooks record|bind RECORDING_OUT
//
// Jobs end with UM_JOB_DONE; a file "stop.flag" beside LOG stops them first.
// "hooks" installs the hub with F8/F9 as hotkeys, key B and the middle button
// bound, and with "record" a recorder attached; it runs until a file
// "quit.flag" appears beside LOG, and sends one marked press of key C when
// "inject.flag" appears.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "capture/hook_hub.h"
#include "capture/recording_format.h"
#include "engine/engine_status.h"
#include "platform/app_messages.h"
#include "platform/owned_payload.h"
#include "engine/input_injector.h"
#include "engine/job_runner.h"
#include "engine/replay_job.h"
#include "platform/path.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_hook_system.h"
#include "platform/win32/win32_input_system.h"
#include "platform/win32/win32_message_poster.h"
#include "platform/win32/window_handles.h"
#include "model/mouse_actions.h"
#include "platform/utf.h"

namespace {

using namespace klikzo;

FILE* logFile = nullptr;
LARGE_INTEGER frequency;

void Line(const std::string& text) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::fprintf(logFile, "%.6f %s\n", static_cast<double>(now.QuadPart) / frequency.QuadPart, text.c_str());
    std::fflush(logFile);
}

std::string Hex(std::uintptr_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(v));
    return text;
}

HWND CreateOwnerWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KlikzoEngineCheck";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

platform::Win32MessagePoster& Poster() {
    static platform::Win32MessagePoster poster;
    return poster;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesW(platform::Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Logs one message of the engine or the hooks; false once the run is over.
bool HandlePosted(const platform::PostedMessage& msg) {
    switch (msg.message) {
        case UM_STATUS: {
            const auto text = platform::TakePayload<std::string>(msg.lParam);
            Line("STATUS " + std::to_string(msg.wParam) + " " + *text);
            return true;
        }
        case UM_JOB_DONE:
            Line("JOB_DONE");
            return false;
        case UM_HOTKEY_START:
            Line("HOTKEY_START");
            return true;
        case UM_HOTKEY_STOP:
            Line("HOTKEY_STOP");
            return true;
        case UM_KEY_MACRO:
        case UM_MOUSE_MACRO: {
            const auto events = platform::TakePayload<SharedEventList>(msg.lParam);
            Line(std::string(msg.message == UM_KEY_MACRO ? "KEY_MACRO " : "MOUSE_MACRO ") + Hex(msg.wParam) +
                 " events=" + std::to_string((*events)->size()));
            return true;
        }
        default:
            return true;
    }
}

// The owner window's messages; false once the run is over.
bool Handle(const MSG& msg) {
    if (msg.message != UM_WAKE) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        return true;
    }
    bool goOn = true;
    for (const platform::PostedMessage& posted : Poster().Collect(platform::FromHwnd(msg.hwnd))) {
        goOn = HandlePosted(posted) && goOn;
    }
    return goOn;
}

int RunJob(HWND owner, std::unique_ptr<Job> job, JobRunner& runner, const std::string& folder) {
    if (!runner.Start(std::move(job))) return 3;
    SetTimer(owner, 1, 10, nullptr);
    bool stopped = false;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) {
            if (!stopped && FileExists(platform::JoinPath(folder, "stop.flag"))) {
                stopped = true;
                Line("STOP");
                runner.Stop();
            }
            continue;
        }
        if (!Handle(msg)) break;
    }
    return 0;
}

SharedEventList OneEvent() {
    auto list = std::make_shared<EventList>();
    list->Append(RecordedEvent{});
    return list;
}

int RunHooks(HWND owner, HookHub& hub, InputInjector& injector, const std::string& folder, bool record,
             const std::string& recordingOut, platform::FileSystem& fs) {
    Recorder recorder;
    hub.SetHotkeys(0x77, 0x78);
    hub.SetBindings({{0x42, OneEvent()}}, {{2, OneEvent()}});
    if (!hub.Install(platform::FromHwnd(owner))) {
        Line("HOOKS_FAILED");
        return 4;
    }
    if (record) hub.AttachRecorder(&recorder);
    Line("HOOKS_READY");
    SetTimer(owner, 1, 20, nullptr);
    bool injected = false;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) {
            if (!injected && FileExists(platform::JoinPath(folder, "inject.flag"))) {
                injected = true;
                injector.SendKey(0x43, false, InputMode::Office);
                injector.SendKey(0x43, true, InputMode::Office);
                Line("INJECTED");
            }
            if (FileExists(platform::JoinPath(folder, "quit.flag"))) break;
            continue;
        }
        Handle(msg);
    }
    hub.DetachRecorder();
    hub.Uninstall();
    if (!fs.WriteFileAtomic(recordingOut, FormatRecording(recorder.TakeEvents()))) Line("RECORDING_NOT_WRITTEN");
    Line("HOOKS_DONE");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(platform::WideToUtf8(argv[i]));
    if (args.size() < 2) return 2;
    QueryPerformanceFrequency(&frequency);
    logFile = _wfopen(argv[1], L"wb");
    if (!logFile) return 2;

    static platform::Win32FileSystem fs;
    static platform::Win32InputSystem input;
    static platform::Win32HookSystem hooks;
    platform::Win32MessagePoster& poster = Poster();
    static DataFolder dataFolder(fs);
    static Log log(fs, dataFolder);
    static InputInjector injector(input);
    HWND owner = CreateOwnerWindow();
    JobRunner runner(poster, log, [] { injector.WarmUp(); });
    runner.SetOwnerWindow(platform::FromHwnd(owner));
    runner.Prepare();  // warm before the first job, as the program once its window shows
    HookHub hub(hooks, poster, log);

    const std::string& what = args[1];
    const InputMode mode = ParseInputMode(args.size() > 2 ? args[2] : "").value_or(InputMode::Office);
    auto number = [&](size_t i) { return static_cast<std::uint32_t>(std::stoul(args.at(i), nullptr, 0)); };
    // Flag files lie beside the log; a bare log name means the current folder.
    std::string folder = platform::ParentFolder(args[0]);
    if (folder == args[0]) folder = ".";
    int rc = 2;
    if (what == "key" && args.size() == 6) {
        rc = RunJob(owner, std::make_unique<KeyJob>(injector, number(4), number(5), mode, number(3)), runner,
                    folder);
    } else if (what == "mouse" && args.size() == 6) {
        const std::string action = MouseActionNames().at(number(3));
        rc = RunJob(owner, std::make_unique<MouseJob>(injector, number(4), number(5), mode, action), runner,
                    folder);
    } else if (what == "replay" && args.size() == 7) {
        std::string bytes;
        if (fs.ReadWholeFile(args[3], SIZE_MAX, bytes) != platform::ReadOutcome::Read) return 5;
        auto events = std::make_shared<const EventList>(ParseRecording(bytes));
        Line("EVENTS " + std::to_string(events->size()));
        rc = RunJob(owner,
                    std::make_unique<ReplayJob>(injector, number(4), number(5), mode, events, number(6) != 0),
                    runner, folder);
    } else if (what == "hooks" && args.size() == 4) {
        rc = RunHooks(owner, hub, injector, folder, args[2] == "record", args[3], fs);
    }
    runner.SetOwnerWindow(0);
    std::fclose(logFile);
    return rc;
}
