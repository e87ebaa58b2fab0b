#pragma once

#include <cstdint>

#include "platform/window_handle.h"

namespace klikzo::platform {

// What a low-level keyboard hook reports of one event.
struct KeyboardHookEvent {
    std::uint32_t message = 0;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP
    std::uint32_t vk = 0;
    std::uint32_t scan = 0;
    std::uint32_t flags = 0;
    std::uintptr_t extraInfo = 0;
    std::uint32_t timeMs = 0;  // the system's stamp of the event, in milliseconds; it wraps
};

// What a low-level mouse hook reports of one event.
struct MouseHookEvent {
    std::uint32_t message = 0;  // WM_MOUSEMOVE, WM_LBUTTONDOWN, ... WM_MOUSEWHEEL
    Point point;                // screen coordinates
    std::uint32_t mouseData = 0;
    std::uint32_t flags = 0;
    std::uintptr_t extraInfo = 0;
};

enum class HookAnswer { PassOn, Consume };

class HookHandler {
public:
    virtual ~HookHandler() = default;
    virtual HookAnswer OnKeyboardEvent(const KeyboardHookEvent& event) = 0;
    virtual HookAnswer OnMouseEvent(const MouseHookEvent& event) = 0;
};

// The two system-wide low-level hooks. Their events arrive on the thread that
// installed them, while it waits for messages.
class HookSystem {
public:
    virtual ~HookSystem() = default;
    virtual bool InstallKeyboardHook(HookHandler& handler) = 0;
    virtual bool InstallMouseHook(HookHandler& handler) = 0;
    virtual void RemoveKeyboardHook() = 0;
    virtual void RemoveMouseHook() = 0;
    virtual bool KeyboardHookInstalled() const = 0;
    virtual bool MouseHookInstalled() const = 0;
};

}  // namespace klikzo::platform
