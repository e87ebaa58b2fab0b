#include "platform/win32/win32_hook_system.h"

#include <atomic>

#include "platform/failure_code.h"

namespace klikzo::platform {

namespace {

// Asks the hook thread to run a request (lParam: the request).
constexpr UINT kRunRequest = WM_APP + 0x100;
constexpr DWORD kThreadEndWaitMs = 3000;

std::atomic<HookHandler*> keyboardHandler{nullptr};
std::atomic<HookHandler*> mouseHandler{nullptr};

struct Request {
    const std::function<bool()>* run;
    bool result = false;
    UniqueKernelObject done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    HookHandler* handler = keyboardHandler.load();
    if (code == HC_ACTION && handler != nullptr && lParam != 0) {
        const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        KeyboardHookEvent event;
        event.message = static_cast<std::uint32_t>(wParam);
        event.vk = record->vkCode;
        event.scan = record->scanCode;
        event.flags = record->flags;
        event.extraInfo = static_cast<std::uintptr_t>(record->dwExtraInfo);
        event.timeMs = record->time;
        try {
            if (handler->OnKeyboardEvent(event) == HookAnswer::Consume) return 1;
        } catch (...) {
            // A failing handler must not take the user's keyboard with it.
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    HookHandler* handler = mouseHandler.load();
    if (code == HC_ACTION && handler != nullptr && lParam != 0) {
        const auto* record = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        MouseHookEvent event;
        event.message = static_cast<std::uint32_t>(wParam);
        event.point = Point{record->pt.x, record->pt.y};
        event.mouseData = record->mouseData;
        event.flags = record->flags;
        event.extraInfo = static_cast<std::uintptr_t>(record->dwExtraInfo);
        try {
            if (handler->OnMouseEvent(event) == HookAnswer::Consume) return 1;
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

DWORD WINAPI Win32HookSystem::ThreadMain(LPVOID context) {
    // Raised, so that a busy machine does not hold up everyone's input behind ours.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists from here on
    SetEvent(static_cast<HANDLE>(context));
    // Hook calls are delivered while this loop waits in GetMessage.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == kRunRequest && msg.hwnd == nullptr) {
            auto* request = reinterpret_cast<Request*>(msg.lParam);
            try {
                request->result = (*request->run)();
            } catch (...) {
                request->result = false;
            }
            SetEvent(request->done.Get());
        }
    }
    return 0;
}

bool Win32HookSystem::StartThread() {
    if (thread_.Valid()) return true;
    const UniqueKernelObject ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!ready.Valid()) return false;
    DWORD id = 0;
    UniqueKernelObject thread(CreateThread(nullptr, 0, ThreadMain, ready.Get(), 0, &id));
    if (!thread.Valid()) return false;
    const HANDLE waits[2] = {ready.Get(), thread.Get()};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return false;
    thread_ = std::move(thread);
    threadId_ = id;
    return true;
}

bool Win32HookSystem::OnHookThread(const std::function<bool()>& run) {
    if (!StartThread()) return false;
    Request request;
    request.run = &run;
    if (!request.done.Valid()) return false;
    if (!PostThreadMessageW(threadId_, kRunRequest, 0, reinterpret_cast<LPARAM>(&request))) return false;
    const HANDLE waits[2] = {request.done.Get(), thread_.Get()};
    return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 && request.result;
}

Win32HookSystem::~Win32HookSystem() {
    RemoveKeyboardHook();
    RemoveMouseHook();
    if (thread_.Valid()) {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_.Get(), kThreadEndWaitMs);
    }
}

bool Win32HookSystem::NotedOnFailure(bool installed) {
    // The system's code is the hook thread's; the caller's log line is written on its own.
    if (!installed) NoteFailureCode(installFailure_.exchange(0));
    return installed;
}

// The handler is served only while its hook is in place; a failed install
// leaves no pointer to it behind.
bool Win32HookSystem::InstallKeyboardHook(HookHandler& handler) {
    return NotedOnFailure(OnHookThread([&] {
        keyboardHandler = &handler;
        if (!keyboard_.Valid()) {
            keyboard_.Reset(SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleW(nullptr), 0));
        }
        if (!keyboard_.Valid()) {
            installFailure_ = GetLastError();
            keyboardHandler = nullptr;
        }
        keyboardInstalled_ = keyboard_.Valid();
        return keyboardInstalled_.load();
    }));
}

bool Win32HookSystem::InstallMouseHook(HookHandler& handler) {
    return NotedOnFailure(OnHookThread([&] {
        mouseHandler = &handler;
        if (!mouse_.Valid()) mouse_.Reset(SetWindowsHookExW(WH_MOUSE_LL, MouseHookProc, GetModuleHandleW(nullptr), 0));
        if (!mouse_.Valid()) {
            installFailure_ = GetLastError();
            mouseHandler = nullptr;
        }
        mouseInstalled_ = mouse_.Valid();
        return mouseInstalled_.load();
    }));
}

void Win32HookSystem::SimulateDroppedHooks() {
    // The handles stay: the program does not know, as with a hook the system removed.
    OnHookThread([&] {
        UnhookWindowsHookEx(keyboard_.Get());
        UnhookWindowsHookEx(mouse_.Get());
        return true;
    });
}

void Win32HookSystem::RemoveKeyboardHook() {
    if (!keyboardInstalled_ && keyboardHandler == nullptr) return;
    OnHookThread([&] {
        keyboard_.Reset();  // fails quietly for a hook the system removed already
        keyboardHandler = nullptr;
        keyboardInstalled_ = false;
        return true;
    });
}

void Win32HookSystem::RemoveMouseHook() {
    if (!mouseInstalled_ && mouseHandler == nullptr) return;
    OnHookThread([&] {
        mouse_.Reset();
        mouseHandler = nullptr;
        mouseInstalled_ = false;
        return true;
    });
}

}  // namespace klikzo::platform
