#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// Where the system makes a second press a double click: within `timeMs` of the
// first, inside a `width` by `height` rectangle centred on it.
struct DoubleClickLimits {
    unsigned timeMs = 500;
    int width = 4;
    int height = 4;
};

// How a window reads coordinates: per-monitor aware ones in physical pixels, the
// others scaled to the DPI they believe in (96, or the system's).
enum class DpiAwareness { Unaware, System, PerMonitor };

struct WindowScale {
    DpiAwareness awareness = DpiAwareness::PerMonitor;
    unsigned monitorDpi = 96;  // of the monitor the window is on
    unsigned systemDpi = 96;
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
    // Posts to another program's window; false when the message was not queued
    // (the window is gone, or its queue is full).
    virtual bool PostToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) = 0;

    virtual Point CursorPosition() = 0;
    virtual void SetCursorPosition(int x, int y) = 0;
    virtual Point ScreenToClient(WindowHandle window, Point screen) = 0;
    // Virtual-key code to scan code with its prefix, 0xE0 or 0xE1, in the high
    // byte (MapVirtualKey, MAPVK_VK_TO_VSC_EX).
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
    // The style of the window's class (GetClassLongPtr, GCL_STYLE); 0 for no window.
    virtual std::uint32_t ClassStyleOf(WindowHandle window) = 0;
    virtual DoubleClickLimits DoubleClickLimitsNow() = 0;
    // The window's DPI awareness and the DPIs it is scaled by.
    virtual WindowScale ScaleOf(WindowHandle window) = 0;
    // A physical screen point as the window reads screen coordinates
    // (PhysicalToLogicalPointForPerMonitorDPI); unchanged where the system cannot say.
    virtual Point ScreenPointInScaleOf(WindowHandle window, Point physical) = 0;
    // Whether the handle is still a window.
    virtual bool IsWindow(WindowHandle window) = 0;
    // Whether the window belongs to this program (GetWindowThreadProcessId); false for 0.
    virtual bool IsOwnWindow(WindowHandle window) = 0;
    // The title of the top-level window that holds `window`, as a user sees it in its caption.
    virtual std::string TopLevelTitleOf(WindowHandle window) = 0;
    // The virtual screen: every monitor, in physical pixels.
    virtual Rect VirtualScreen() = 0;
    // Each monitor, in physical pixels; never empty (the virtual screen where the system cannot say).
    virtual std::vector<Rect> Screens() = 0;
};

}  // namespace klikzo::platform
