#pragma once

#include "platform/hook_system.h"

namespace klikzo::platform {

// Hooks that tests drive by hand: Key() and Mouse() deliver an event to the
// installed handler and give its answer (PassOn when nothing is installed).
class FakeHookSystem : public HookSystem {
public:
    bool InstallKeyboardHook(HookHandler& handler) override;
    bool InstallMouseHook(HookHandler& handler) override;
    void RemoveKeyboardHook() override { keyboard_ = nullptr; }
    void RemoveMouseHook() override { mouse_ = nullptr; }
    bool KeyboardHookInstalled() const override { return keyboard_ != nullptr; }
    bool MouseHookInstalled() const override { return mouse_ != nullptr; }

    HookAnswer Key(std::uint32_t message, std::uint32_t vk, std::uint32_t scan = 0, std::uintptr_t extraInfo = 0);
    HookAnswer Mouse(std::uint32_t message, Point point, std::uint32_t mouseData = 0, std::uintptr_t extraInfo = 0);

    bool failKeyboard = false;
    bool failMouse = false;
    unsigned long failureCode = 0;  // the system's code that a failed install notes
    int installs = 0;
    // The stamp of the keys delivered.
    std::uint32_t timeMs = 0;

private:
    HookHandler* keyboard_ = nullptr;
    HookHandler* mouse_ = nullptr;
};

}  // namespace klikzo::platform
