#include "platform/win32/win32_hook_system.h"

#include <atomic>

namespace klikzo::platform {

namespace {

std::atomic<HookHandler*> keyboardHandler{nullptr};
std::atomic<HookHandler*> mouseHandler{nullptr};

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

Win32HookSystem::~Win32HookSystem() {
    RemoveKeyboardHook();
    RemoveMouseHook();
}

// The handler is served only while its hook is in place; a failed install
// leaves no pointer to it behind.
bool Win32HookSystem::InstallKeyboardHook(HookHandler& handler) {
    keyboardHandler = &handler;
    if (keyboard_ == nullptr) {
        keyboard_ = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleW(nullptr), 0);
    }
    if (keyboard_ == nullptr) keyboardHandler = nullptr;
    return keyboard_ != nullptr;
}

bool Win32HookSystem::InstallMouseHook(HookHandler& handler) {
    mouseHandler = &handler;
    if (mouse_ == nullptr) mouse_ = SetWindowsHookExW(WH_MOUSE_LL, MouseHookProc, GetModuleHandleW(nullptr), 0);
    if (mouse_ == nullptr) mouseHandler = nullptr;
    return mouse_ != nullptr;
}

void Win32HookSystem::RemoveKeyboardHook() {
    if (keyboard_ != nullptr) UnhookWindowsHookEx(keyboard_);
    keyboard_ = nullptr;
    keyboardHandler = nullptr;
}

void Win32HookSystem::RemoveMouseHook() {
    if (mouse_ != nullptr) UnhookWindowsHookEx(mouse_);
    mouse_ = nullptr;
    mouseHandler = nullptr;
}

}  // namespace klikzo::platform
