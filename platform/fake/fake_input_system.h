#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/input_system.h"

namespace klikzo::platform {

// One thing the program did to the fake desktop.
struct InputCall {
    enum Kind { Keyboard, Mouse, Post, SetCursor } kind;
    KeyboardInput key;
    MouseInput mouse;
    WindowHandle window = 0;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    Point point;  // SetCursor's, or where a Mouse event that moves put the cursor
    // A Mouse event that moves the cursor (to `point`), as a press at a point does.
    bool Moves() const { return kind == Mouse && (mouse.flags & 0x0001) != 0; }
};

// A desktop in memory: windows with classes, visibility, children, a cursor,
// a foreground window and focus. Records every input call, thread-safely.
class FakeInputSystem : public InputSystem {
public:
    struct Window {
        std::string className;
        bool visible = true;
        WindowHandle parent = 0;
        Point clientOrigin;   // screen position of the client area
        WindowHandle focus = 0;  // focus in this window's thread (top-level windows)
        std::string title;
        Rect area;  // on the screen: where WindowAtPoint finds it (the last added wins)
        std::uint32_t classStyle = 0;
        WindowScale scale;
        bool ours = false;  // one of the program's own windows
        // The keyboard layout of the window's thread: a US one, plus what Ctrl+Alt
        // makes of these keys, and these keys as dead keys.
        std::map<unsigned, std::u16string> altGrText;
        std::set<unsigned> deadKeys;
    };

    FakeInputSystem();

    // Set-up of the desktop.
    void AddWindow(WindowHandle handle, const std::string& className, WindowHandle parent = 0, bool visible = true);
    std::map<WindowHandle, Window> windows;
    WindowHandle foreground = 0;
    Point cursor;
    std::atomic<int> cursorLooks{0};  // CursorPosition calls: each a round trip on a real system
    std::map<unsigned, unsigned> scanCodes;  // vk -> scan; missing keys map to 0
    Rect screen{0, 0, 1920, 1080};
    std::vector<Rect> monitors;  // the screens within `screen`; none: one screen, all of it
    DoubleClickLimits doubleClick;
    std::atomic<int> scanCodeLookups{0};
    std::atomic<int> textLookups{0};
    // The input call with this number (1-based) throws instead of happening, as
    // a broken system might; 0 for never.
    int failAtCall = 0;
    // Called after each input call is recorded, outside the lock: e.g. time that the call takes.
    std::function<void(const InputCall&)> onCall;
    // The system refuses synthesised input from now on, as with an elevated program in front.
    bool refuseInput = false;
    // The system refuses this key's events only (0 for none).
    unsigned refusedKey = 0;
    // Every window's queue is full: posts fail, though the windows live.
    bool queuesFull = false;

    // The window goes, as when its program closes it: posts to it fail from now on.
    void CloseWindow(WindowHandle handle);

    // What happened.
    std::vector<InputCall> Calls();
    void ClearCalls();

    bool SendKeyboard(const KeyboardInput& input) override;
    bool SendMouse(const MouseInput& input) override;
    bool PostToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) override;
    Point CursorPosition() override;
    void SetCursorPosition(int x, int y) override;
    Point ScreenToClient(WindowHandle window, Point screen) override;
    // A US layout: letters, digits, the punctuation keys, Space, Enter, Tab, Backspace and Esc.
    KeyText TextOfKey(WindowHandle window, unsigned vk, unsigned scan,
                      const KeyModifiers& modifiers) override;
    unsigned VirtualKeyToScanCode(unsigned vk) override;
    WindowHandle ForegroundWindow() override;
    WindowHandle FocusOfWindowThread(WindowHandle window) override;
    bool IsDescendant(WindowHandle parent, WindowHandle window) override;
    void EnumerateDescendants(WindowHandle parent, const std::function<bool(WindowHandle)>& visit) override;
    std::string ClassNameOf(WindowHandle window) override;
    bool IsVisible(WindowHandle window) override;
    WindowHandle WindowAtPoint(Point screen) override;
    std::uint32_t ClassStyleOf(WindowHandle window) override;
    DoubleClickLimits DoubleClickLimitsNow() override { return doubleClick; }
    WindowScale ScaleOf(WindowHandle window) override;
    // A window that is not per-monitor aware reads the screen scaled by its DPI over its monitor's.
    Point ScreenPointInScaleOf(WindowHandle window, Point physical) override;
    bool IsWindow(WindowHandle window) override;
    bool IsOwnWindow(WindowHandle window) override;
    std::string TopLevelTitleOf(WindowHandle window) override;
    Rect VirtualScreen() override { return screen; }
    std::vector<Rect> Screens() override { return monitors.empty() ? std::vector<Rect>{screen} : monitors; }

private:
    void Record(InputCall call);
    bool Visit(WindowHandle parent, const std::function<bool(WindowHandle)>& visit);

    std::mutex mutex_;
    std::vector<InputCall> calls_;
    int attempts_ = 0;
    std::vector<WindowHandle> order_;
    std::vector<WindowHandle> closed_;  // creation order, as EnumChildWindows gives it
};

}  // namespace klikzo::platform
