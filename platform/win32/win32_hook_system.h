#pragma once

#include <windows.h>

#include "platform/hook_system.h"

namespace klikzo::platform {

// The two low-level hooks. The system gives the hook procedures no context,
// so one handler per process is served; a second installer replaces it.
class Win32HookSystem : public HookSystem {
public:
    ~Win32HookSystem() override;
    bool InstallKeyboardHook(HookHandler& handler) override;
    bool InstallMouseHook(HookHandler& handler) override;
    void RemoveKeyboardHook() override;
    void RemoveMouseHook() override;
    bool KeyboardHookInstalled() const override { return keyboard_ != nullptr; }
    bool MouseHookInstalled() const override { return mouse_ != nullptr; }

private:
    HHOOK keyboard_ = nullptr;
    HHOOK mouse_ = nullptr;
};

}  // namespace klikzo::platform
