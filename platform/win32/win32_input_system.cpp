/*
 * Wraps the system calls that synthesise input and answer questions about windows, the cursor,
 * keyboard layouts and screens. The methods translate between the program's handles, points and
 * rectangles and the system's types, and a failed query usually comes back as a plain value such
 * as false, 0 or an empty string. Nothing is kept in the object; only the DPI methods hold
 * something between calls, the function pointers they look up once. Enumerations run synchronously
 * through plain callbacks that receive the caller's object by address.
 */
#include "platform/win32/win32_input_system.h"

#include <windows.h>

#include "platform/utf.h"
#include "platform/win32/system_function.h"
#include "platform/win32/window_handles.h"

namespace klikzo::platform {

namespace {

BOOL CALLBACK VisitChild(HWND child, LPARAM context) {
    const auto& visit = *reinterpret_cast<const std::function<bool(WindowHandle)>*>(context);
    try {
        return visit(FromHwnd(child)) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;  // nothing may unwind through the system's frames
    }
}

}  // namespace

// True means the event entered the input stream, not that a window has acted on it. `extraInfo`
// travels with the event and reaches a low-level hook in its record's `dwExtraInfo`, so a handler
// can tell events apart by it.
bool Win32InputSystem::SendKeyboard(const KeyboardInput& key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key.vk;
    input.ki.wScan = key.scan;
    input.ki.dwFlags = key.flags;
    input.ki.time = 0;
    input.ki.dwExtraInfo = static_cast<ULONG_PTR>(key.extraInfo);
    return SendInput(1, &input, sizeof input) == 1;
}

bool Win32InputSystem::SendMouse(const MouseInput& mouse) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = mouse.dx;
    input.mi.dy = mouse.dy;
    input.mi.mouseData = mouse.data;
    input.mi.dwFlags = mouse.flags;
    input.mi.time = 0;
    input.mi.dwExtraInfo = static_cast<ULONG_PTR>(mouse.extraInfo);
    return SendInput(1, &input, sizeof input) == 1;
}

bool Win32InputSystem::PostToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam) {
    // Posting only queues the message; the window has not handled it when this returns.
    return PostMessageW(ToHwnd(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)) !=
           FALSE;
}

Point Win32InputSystem::CursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return Point{p.x, p.y};
}

void Win32InputSystem::SetCursorPosition(int x, int y) { SetCursorPos(x, y); }

Point Win32InputSystem::ScreenToClient(WindowHandle window, Point screen) {
    POINT p{screen.x, screen.y};
    ::ScreenToClient(ToHwnd(window), &p);
    return Point{p.x, p.y};
}

KeyText Win32InputSystem::TextOfKey(WindowHandle window, unsigned vk, unsigned scan,
                                    const KeyModifiers& modifiers) {
    constexpr BYTE kDown = 0x80;
    BYTE state[256] = {};
    // The high bit marks a key as down. Both the general and the left-hand key are set, since a
    // layout may look at either.
    if (modifiers.shift) state[VK_SHIFT] = state[VK_LSHIFT] = kDown;
    if (modifiers.control) state[VK_CONTROL] = state[VK_LCONTROL] = kDown;
    // AltGr is Control plus right Alt: with `control`, `alt` and `rightAlt` set, the Control, left
    // Control, Menu and right Menu entries are down. `rightAlt` without `alt` has no effect.
    if (modifiers.alt) state[VK_MENU] = state[modifiers.rightAlt ? VK_RMENU : VK_LMENU] = kDown;
    // Caps Lock counts as a toggle, which is the low bit, not the down bit.
    if (modifiers.capsLock) state[VK_CAPITAL] = 0x01;
    // The layout is that of the window's thread, as each thread can have its own. For a window
    // that is gone the thread id is 0, which selects the calling thread's layout.
    const HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(ToHwnd(window), nullptr));
    // Bit 2: the thread's dead-key state stays as it was (Windows 10 1607 and newer).
    constexpr UINT kKeepKeyboardState = 0x4;
    wchar_t units[8] = {};
    const int count = ToUnicodeEx(vk, scan, state, units, 8, kKeepKeyboardState, layout);
    if (count < 0) {
        // An older system keeps the dead key for the next translation on this thread;
        // the same key once more spends it.
        ToUnicodeEx(vk, scan, state, units, 8, kKeepKeyboardState, layout);
        return KeyText{{}, true};
    }
    KeyText text;
    // A count of 0 leaves the text empty and not marked as a dead key; one key can also yield
    // several UTF-16 units.
    for (int i = 0; i < count && i < 8; ++i) text.units.push_back(static_cast<char16_t>(units[i]));
    return text;
}

unsigned Win32InputSystem::VirtualKeyToScanCode(unsigned vk) {
    // The extended form keeps the prefix in the high byte, so right Control gives 0xE01D where
    // left Control gives 0x1D; 0 means no scan code.
    return MapVirtualKeyW(vk, MAPVK_VK_TO_VSC_EX);
}

WindowHandle Win32InputSystem::ForegroundWindow() { return FromHwnd(GetForegroundWindow()); }

// Asks for the focus of the window's own thread, because GetFocus would see only the calling
// thread's. The result may be another window of that thread, or 0 if none has the focus.
WindowHandle Win32InputSystem::FocusOfWindowThread(WindowHandle window) {
    const DWORD thread = GetWindowThreadProcessId(ToHwnd(window), nullptr);
    if (thread == 0) return 0;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;  // 48 bytes in a 32-bit build, 72 in a 64-bit one
    if (!GetGUIThreadInfo(thread, &info)) return 0;
    return FromHwnd(info.hwndFocus);
}

bool Win32InputSystem::IsDescendant(WindowHandle parent, WindowHandle window) {
    return IsChild(ToHwnd(parent), ToHwnd(window)) != FALSE;
}

void Win32InputSystem::EnumerateDescendants(WindowHandle parent, const std::function<bool(WindowHandle)>& visit) {
    // Passing the address of `visit` works because the enumeration ends before this call returns.
    // It covers children at any depth and stops once `visit` returns false or throws.
    EnumChildWindows(ToHwnd(parent), VisitChild, reinterpret_cast<LPARAM>(&visit));
}

std::string Win32InputSystem::ClassNameOf(WindowHandle window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(ToHwnd(window), name, 256);
    return length > 0 ? WideToUtf8(std::wstring(name, static_cast<size_t>(length))) : std::string();
}

bool Win32InputSystem::IsVisible(WindowHandle window) { return IsWindowVisible(ToHwnd(window)) != FALSE; }

WindowHandle Win32InputSystem::WindowAtPoint(Point screen) { return FromHwnd(WindowFromPoint(POINT{screen.x, screen.y})); }

std::uint32_t Win32InputSystem::ClassStyleOf(WindowHandle window) {
    return static_cast<std::uint32_t>(GetClassLongPtrW(ToHwnd(window), GCL_STYLE));
}

DoubleClickLimits Win32InputSystem::DoubleClickLimitsNow() {
    return DoubleClickLimits{GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK),
                             GetSystemMetrics(SM_CYDOUBLECLK)};
}

WindowScale Win32InputSystem::ScaleOf(WindowHandle window) {
    // Missing before Windows 10 1607: the point then goes as it is.
    using AwarenessContextOf = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using AwarenessOf = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using SystemDpi = UINT(WINAPI*)();
    using MonitorDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Looked up at run time, so the program still starts where these functions do not exist; a
    // static is initialised once, on the first call.
    static const auto contextOf =
        SystemFunction<AwarenessContextOf>(L"user32.dll", "GetWindowDpiAwarenessContext");
    static const auto awarenessOf =
        SystemFunction<AwarenessOf>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
    static const auto systemDpi = SystemFunction<SystemDpi>(L"user32.dll", "GetDpiForSystem");
    static const auto monitorDpi = SystemFunction<MonitorDpi>(L"shcore.dll", "GetDpiForMonitor");
    WindowScale scale;
    if (!contextOf || !awarenessOf || !systemDpi || !monitorDpi) return scale;
    const HWND hwnd = ToHwnd(window);
    switch (awarenessOf(contextOf(hwnd))) {
        case DPI_AWARENESS_UNAWARE: scale.awareness = DpiAwareness::Unaware; break;
        case DPI_AWARENESS_SYSTEM_AWARE: scale.awareness = DpiAwareness::System; break;
        // Per-monitor aware windows end here, as does an invalid handle, and get the default
        // scale.
        default: return scale;
    }
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    const HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    if (monitorDpi(monitor, kEffectiveDpi, &x, &y) != S_OK || x == 0) {
        // Returns a fresh value, since `scale` already carries an awareness that would be
        // meaningless without its two DPI figures.
        return WindowScale{};
    }
    // The effective DPI is the same on both axes, so `x` is enough. With a 150 % monitor and a 100
    // % system scale the pair is 144 and 96, provided this process is itself per-monitor aware.
    scale.monitorDpi = x;
    scale.systemDpi = systemDpi();
    return scale;
}

Point Win32InputSystem::ScreenPointInScaleOf(WindowHandle window, Point physical) {
    using ToLogical = BOOL(WINAPI*)(HWND, POINT*);
    static const auto toLogical =
        SystemFunction<ToLogical>(L"user32.dll", "PhysicalToLogicalPointForPerMonitorDPI");
    POINT p{physical.x, physical.y};
    // If the function is missing or refuses, the caller gets its own point back, not a
    // half-converted `p`.
    if (!toLogical || !toLogical(ToHwnd(window), &p)) return physical;
    return Point{p.x, p.y};
}

// The `::` is needed because the member hides the system function of the same name. Handles are
// reused, so a true answer holds only for the moment.
bool Win32InputSystem::IsWindow(WindowHandle window) { return window != 0 && ::IsWindow(ToHwnd(window)) != FALSE; }

bool Win32InputSystem::IsOwnWindow(WindowHandle window) {
    DWORD process = 0;
    // A thread id of 0 means that the lookup failed, and `process` is then not to be relied on.
    return window != 0 && GetWindowThreadProcessId(ToHwnd(window), &process) != 0 &&
           process == GetCurrentProcessId();
}

std::string Win32InputSystem::TopLevelTitleOf(WindowHandle window) {
    // GA_ROOT climbs the parent chain but not the owner chain, so a dialog gives its own title,
    // not that of its owner.
    HWND root = GetAncestor(ToHwnd(window), GA_ROOT);
    wchar_t title[256] = {};
    const int length = root ? GetWindowTextW(root, title, 256) : 0;
    return length > 0 ? WideToUtf8(std::wstring(title, static_cast<size_t>(length))) : std::string();
}

Rect Win32InputSystem::VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // Left and top can be negative: with a 1920-pixel screen on each side of x = 0, left is -1920
    // and the width 3840, so right is 1920.
    return Rect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

namespace {

// A plain function: on 32-bit Windows the callback's convention is stdcall, which a lambda is not.
BOOL CALLBACK AddScreen(HMONITOR monitor, HDC, RECT*, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<Rect>*>(list)->push_back(Rect{r.left, r.top, r.right, r.bottom});
    }
    // Continues even if this monitor's data could not be read; that monitor is just left out.
    return TRUE;
}

}  // namespace

std::vector<Rect> Win32InputSystem::Screens() {
    std::vector<Rect> screens;
    EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&screens));
    // Callers get at least one rectangle, even when the enumeration yields nothing.
    if (screens.empty()) screens.push_back(VirtualScreen());
    return screens;
}

}  // namespace klikzo::platform
