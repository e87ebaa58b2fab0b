#include "tools/bench/pass_through_hook.h"

namespace bench {

namespace {

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) { return CallNextHookEx(nullptr, code, wParam, lParam); }

}  // namespace

PassThroughHook::PassThroughHook() {
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!ready_) return;
    thread_ = CreateThread(nullptr, 0, &PassThroughHook::ThreadMain, this, 0, &threadId_);
    if (thread_) WaitForSingleObject(ready_, INFINITE);
}

PassThroughHook::~PassThroughHook() {
    if (thread_) {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (ready_) CloseHandle(ready_);
}

// Raised as Klikzo's hook thread is, so that both answer alike.
DWORD WINAPI PassThroughHook::ThreadMain(void* self) {
    auto& hook = *static_cast<PassThroughHook*>(self);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before anyone posts to it
    HHOOK handle = SetWindowsHookExW(WH_KEYBOARD_LL, PassOn, GetModuleHandleW(nullptr), 0);
    hook.installed_ = handle != nullptr;
    SetEvent(hook.ready_);
    if (!handle) return 1;
    // Hook calls are delivered while the thread waits here.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    }
    UnhookWindowsHookEx(handle);
    return 0;
}

}  // namespace bench
