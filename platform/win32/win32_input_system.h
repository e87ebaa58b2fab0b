/*
 * Declares the Win32 implementation of InputSystem, which sends input and queries windows and
 * screens. It adds no data members, so the answers come from the system at the time of the call
 * and can be out of date as soon as they are returned.
 */
#pragma once

#include "platform/input_system.h"

namespace klikzo::platform {

class Win32InputSystem : public InputSystem {
public:
    bool SendKeyboard(const KeyboardInput& input) override;
    bool SendMouse(const MouseInput& input) override;
    bool PostToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) override;
    Point CursorPosition() override;
    void SetCursorPosition(int x, int y) override;
    Point ScreenToClient(WindowHandle window, Point screen) override;
    unsigned VirtualKeyToScanCode(unsigned vk) override;
    WindowHandle ForegroundWindow() override;
    // Returns 0 both when the thread has no focus window and when the query fails.
    WindowHandle FocusOfWindowThread(WindowHandle window) override;
    bool IsDescendant(WindowHandle parent, WindowHandle window) override;
    void EnumerateDescendants(WindowHandle parent, const std::function<bool(WindowHandle)>& visit) override;
    std::string ClassNameOf(WindowHandle window) override;
    bool IsVisible(WindowHandle window) override;
    WindowHandle WindowAtPoint(Point screen) override;
    std::uint32_t ClassStyleOf(WindowHandle window) override;
    DoubleClickLimits DoubleClickLimitsNow() override;
    // There is no separate error: a default WindowScale stands for a per-monitor aware window as
    // well as for a failed lookup.
    WindowScale ScaleOf(WindowHandle window) override;
    Point ScreenPointInScaleOf(WindowHandle window, Point physical) override;
    bool IsWindow(WindowHandle window) override;
    bool IsOwnWindow(WindowHandle window) override;
    std::string TopLevelTitleOf(WindowHandle window) override;
    Rect VirtualScreen() override;
    std::vector<Rect> Screens() override;
};

}  // namespace klikzo::platform
