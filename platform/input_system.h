#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/window_handle.h"

namespace klikzo::platform {

// One keyboard event for SendInput.
struct KeyboardInput {
    std::uint16_t vk = 0;
    std::uint16_t scan = 0;
    std::uint32_t flags = 0;
    std::uintptr_t extraInfo = 0;
    bool operator==(const KeyboardInput& o) const {
        return vk == o.vk && scan == o.scan && flags == o.flags && extraInfo == o.extraInfo;
    }
};

// One mouse event for SendInput.
struct MouseInput {
    int dx = 0;
    int dy = 0;
    std::uint32_t data = 0;
    std::uint32_t flags = 0;
    std::uintptr_t extraInfo = 0;
    bool operator==(const MouseInput& o) const {
        return dx == o.dx && dy == o.dy && data == o.data && flags == o.flags && extraInfo == o.extraInfo;
    }
};

// Synthesised input and the window queries that aim it. Everything here may be
// called from the engine thread.
class InputSystem {
public:
    virtual ~InputSystem() = default;

    // False when the system did not take the event: input to a program of a
    // higher integrity level, or to the secure desktop, is refused.
    virtual bool SendKeyboard(const KeyboardInput& input) = 0;
    virtual bool SendMouse(const MouseInput& input) = 0;
    // Posts to another program's window; the result is of no use to the caller.
    virtual void PostToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) = 0;

    virtual Point CursorPosition() = 0;
    virtual void SetCursorPosition(int x, int y) = 0;
    virtual Point ScreenToClient(WindowHandle window, Point screen) = 0;
    // Virtual-key code to scan code (MapVirtualKey, VK to VSC).
    virtual unsigned VirtualKeyToScanCode(unsigned vk) = 0;

    virtual WindowHandle ForegroundWindow() = 0;
    // The window with the keyboard focus in the thread that owns `window`; 0
    // when the thread or its state cannot be had.
    virtual WindowHandle FocusOfWindowThread(WindowHandle window) = 0;
    virtual bool IsDescendant(WindowHandle parent, WindowHandle window) = 0;
    // Visits all descendants in the system's order until `visit` returns false.
    virtual void EnumerateDescendants(WindowHandle parent, const std::function<bool(WindowHandle)>& visit) = 0;
    virtual std::string ClassNameOf(WindowHandle window) = 0;
    virtual bool IsVisible(WindowHandle window) = 0;

    // The deepest window under a screen point (WindowFromPoint); 0 for none.
    virtual WindowHandle WindowAtPoint(Point screen) = 0;
    // Whether the handle is still a window.
    virtual bool IsWindow(WindowHandle window) = 0;
    // The title of the top-level window that holds `window`, as a user sees it in its caption.
    virtual std::string TopLevelTitleOf(WindowHandle window) = 0;
    // The virtual screen: every monitor, in physical pixels.
    virtual Rect VirtualScreen() = 0;
};

}  // namespace klikzo::platform
