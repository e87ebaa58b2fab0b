#pragma once

#include <cstdint>
#include <string>

#include "engine/stop_signal.h"
#include "platform/input_system.h"

namespace klikzo {

using platform::WindowHandle;

// The SendInput flags that press and release a MouseButton (left for any other value).
std::uint32_t ButtonDownFlag(int button);
std::uint32_t ButtonUpFlag(int button);
// Keys that Windows sends with the extended-key flag (arrows, the navigation
// block, the Windows keys, keypad divide, right Ctrl and right Alt).
bool IsExtendedKey(unsigned vk);

// Turns "press this key, click that button" into input another program gets,
// in the three delivery modes. Every SendInput event carries kInjectionMarker.
// Runs on the engine thread; keeps no state of its own.
class InputInjector {
public:
    explicit InputInjector(platform::InputSystem& input) : input_(input) {}

    platform::InputSystem& System() { return input_; }

    // One keyboard event; key code 0 sends nothing.
    void SendKey(unsigned vk, bool up, const std::string& mode);
    // One mouse event at the current cursor position.
    void SendMouse(std::uint32_t data, std::uint32_t flags);
    // lParam of a posted WM_KEYDOWN / WM_KEYUP.
    std::intptr_t KeyMessageLParam(unsigned vk, bool up);
    // Cursor in the window's client coordinates, clamped to 16 bits, as y:x.
    std::intptr_t ClientCursorPoint(WindowHandle window);
    void PostButton(int button, bool up, WindowHandle window);

    // Composite actions; false when the stop was seen (the key or button is
    // released before returning).
    bool PressKey(const std::string& mode, unsigned vk, StopSignal* stop, int holdMs, WindowHandle target);
    bool ClickButton(int button, const std::string& mode, int holdMs, bool doubleClick, StopSignal* stop,
                     WindowHandle target);
    void TurnWheel(const std::string& mode, int delta, WindowHandle target);
    // Posts WM_KEYDOWN / WM_KEYUP to the target; nothing for key 0 or no target.
    void PostKey(unsigned vk, bool up, WindowHandle target);

    // Post-mode target lookup.
    WindowHandle FocusedControlOf(WindowHandle topLevel);
    WindowHandle FindTargetWindow();

private:
    void Press(int button, bool up, bool post, WindowHandle target);

    platform::InputSystem& input_;
};

}  // namespace klikzo
