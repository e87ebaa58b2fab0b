#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "platform/hook_system.h"
#include "platform/win32/unique_handle.h"

namespace klikzo::platform {

// The two low-level hooks, installed by and served on a thread of their own
// that does nothing else: no window work can delay them past the system's
// hook timeout, and input that our own engine synthesises never waits for the
// window's thread. The system gives the hook procedures no context, so one
// handler per process is served; a second installer replaces it.
class Win32HookSystem : public HookSystem {
public:
    Win32HookSystem() = default;
    // Removes the hooks and ends the hook thread.
    ~Win32HookSystem() override;
    Win32HookSystem(const Win32HookSystem&) = delete;
    Win32HookSystem& operator=(const Win32HookSystem&) = delete;

    bool InstallKeyboardHook(HookHandler& handler) override;
    bool InstallMouseHook(HookHandler& handler) override;
    // Once these return, no callback of that hook runs any more.
    void RemoveKeyboardHook() override;
    void RemoveMouseHook() override;
    bool KeyboardHookInstalled() const override { return keyboardInstalled_; }
    bool MouseHookInstalled() const override { return mouseInstalled_; }

    // For the end-to-end tests: removes both hooks from the system but keeps
    // their handles, as Windows does with a hook that answered too slowly.
    void SimulateDroppedHooks();

    // The hook thread's id, 0 before the first install.
    DWORD HookThreadId() const { return threadId_; }

private:
    // Runs `request` on the hook thread and waits for its answer.
    bool OnHookThread(const std::function<bool()>& request);
    // Passes `installed` on; a failure's code, noted on the hook thread, is noted for the caller too.
    bool NotedOnFailure(bool installed);
    bool StartThread();
    static DWORD WINAPI ThreadMain(LPVOID context);

    UniqueKernelObject thread_;
    DWORD threadId_ = 0;
    // Touched on the hook thread only; the flags tell the other threads.
    UniqueHook keyboard_;
    UniqueHook mouse_;
    std::atomic<bool> keyboardInstalled_{false};
    std::atomic<unsigned long> installFailure_{0};
    std::atomic<bool> mouseInstalled_{false};
};

}  // namespace klikzo::platform
