/*
 * Plays a desktop from a map of windows and a few public fields, and keeps a list of the input it
 * receives. Input that is not refused goes through Record, which counts it, may throw in its
 * place, stores it and then tells the test's callback. The mutex covers the recorded calls, the
 * closed windows and the cursor as the methods use them. The window map and the creation order are
 * read without it, so they must not change while other threads call in.
 */
#include "platform/fake/fake_input_system.h"

#include <algorithm>
#include <stdexcept>

#include "platform/absolute_mouse_point.h"
#include "platform/win32_constants.h"

namespace klikzo::platform {

FakeInputSystem::FakeInputSystem() {
    // A few keys of a US keyboard, as MapVirtualKey gives them.
    scanCodes = {{0x41, 0x1E}, {0x44, 0x20}, {0x0D, 0x1C}, {0x20, 0x39}, {0x27, 0x4D}, {0x25, 0x4B},
                 {0x77, 0x42}, {0x78, 0x43}, {0xA3, 0x1D}, {0x10, 0x2A}, {0x12, 0x38}, {0x2E, 0x53}};
}

void FakeInputSystem::AddWindow(WindowHandle handle, const std::string& className, WindowHandle parent,
                                bool visible) {
    Window w;
    w.className = className;
    w.parent = parent;
    w.visible = visible;
    // Add each handle once: a second time would replace its data but list it twice in the order.
    // Fields without a parameter here are set through the map afterwards.
    windows[handle] = w;
    order_.push_back(handle);
}

std::vector<InputCall> FakeInputSystem::Calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void FakeInputSystem::ClearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    // Restarts the numbering, so failAtCall counts from the last clearing.
    attempts_ = 0;
}

void FakeInputSystem::Record(InputCall call) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before the comparison, so 1 hits the first call and 0 is never met. The call
        // that throws is not stored, and later ones go on as usual.
        if (++attempts_ == failAtCall) throw std::runtime_error("input call failed");
        calls_.push_back(call);
    }
    // The mutex is not recursive; with it released, the callback may use Calls() or
    // CursorPosition().
    if (onCall) onCall(call);
}

bool FakeInputSystem::SendKeyboard(const KeyboardInput& input) {
    // A refusal returns before Record, so it is neither stored nor counted towards failAtCall.
    if (refuseInput || (refusedKey != 0 && input.vk == refusedKey)) return false;
    InputCall call{InputCall::Keyboard, {}, {}, 0, 0, 0, 0, {}};
    call.key = input;
    Record(call);
    return true;
}

bool FakeInputSystem::SendMouse(const MouseInput& input) {
    if (refuseInput) return false;
    InputCall call{InputCall::Mouse, {}, {}, 0, 0, 0, 0, {}};
    call.mouse = input;
    const std::uint32_t absoluteMove = win::kMouseEventMove | win::kMouseEventAbsolute | win::kMouseEventVirtualDesk;
    // Only a move with all three flags shifts the cursor; a relative one is stored and leaves it
    // alone.
    if ((input.flags & absoluteMove) == absoluteMove) {
        call.point = FromAbsoluteMousePoint(AbsoluteMousePoint{input.dx, input.dy}, screen);
        // Released at the end of this block, because Record takes the same mutex. The cursor is
        // set first, so the callback already sees the new position.
        std::lock_guard<std::mutex> lock(mutex_);
        cursor = call.point;
    }
    Record(call);
    return true;
}

bool FakeInputSystem::PostToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only handles that were closed are turned down: a post to one that was never added is
        // stored.
        if (queuesFull || std::find(closed_.begin(), closed_.end(), window) != closed_.end()) return false;
    }
    Record(InputCall{InputCall::Post, {}, {}, window, message, wParam, lParam, {}});
    return true;
}

void FakeInputSystem::CloseWindow(WindowHandle handle) {
    windows.erase(handle);
    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing takes a handle off this list, so posts to it keep failing even if it is added again.
    closed_.push_back(handle);
}

Point FakeInputSystem::CursorPosition() {
    ++cursorLooks;
    std::lock_guard<std::mutex> lock(mutex_);
    return cursor;
}

void FakeInputSystem::SetCursorPosition(int x, int y) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cursor = Point{x, y};
    }
    Record(InputCall{InputCall::SetCursor, {}, {}, 0, 0, 0, 0, Point{x, y}});
}

Point FakeInputSystem::ScreenToClient(WindowHandle window, Point screen) {
    const auto it = windows.find(window);
    // An unknown window leaves the point in screen coordinates. With a client origin of (100, 50),
    // the screen point (130, 70) becomes (30, 20).
    if (it == windows.end()) return screen;
    return Point{screen.x - it->second.clientOrigin.x, screen.y - it->second.clientOrigin.y};
}

KeyText FakeInputSystem::TextOfKey(WindowHandle window, unsigned vk, unsigned,
                                   const KeyModifiers& modifiers) {
    ++textLookups;
    const auto it = windows.find(window);
    // Tested first, so a dead key stays dead under any modifiers.
    if (it != windows.end() && it->second.deadKeys.count(vk) != 0) return KeyText{{}, true};
    // Must come before the letters: Ctrl+Alt+E would otherwise give the control character 5
    // instead of the window's own text for it.
    if (modifiers.control && modifiers.alt) {
        if (it == windows.end() || it->second.altGrText.count(vk) == 0) return {};
        return KeyText{it->second.altGrText.at(vk), false};
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl+A gives 1 and Ctrl+Z gives 26.
        if (modifiers.control) return KeyText{std::u16string(1, static_cast<char16_t>(vk - 'A' + 1)), false};
        // Shift and Caps Lock cancel each other out: both together give a small letter.
        const bool upper = modifiers.shift != modifiers.capsLock;
        return KeyText{std::u16string(1, static_cast<char16_t>(upper ? vk : vk - 'A' + 'a')), false};
    }
    struct Key {
        unsigned vk;
        char16_t plain, shifted;
    };
    static constexpr Key kKeys[] = {
        {'0', u'0', u')'},    {'1', u'1', u'!'},  {'2', u'2', u'@'},    {'3', u'3', u'#'},
        {'4', u'4', u'$'},    {'5', u'5', u'%'},  {'6', u'6', u'^'},    {'7', u'7', u'&'},
        {'8', u'8', u'*'},    {'9', u'9', u'('},  {0xBA, u';', u':'},   {0xBB, u'=', u'+'},
        {0xBC, u',', u'<'},   {0xBD, u'-', u'_'}, {0xBE, u'.', u'>'},   {0xBF, u'/', u'?'},
        {0xC0, u'`', u'~'},   {0xDB, u'[', u'{'}, {0xDC, u'\\', u'|'},  {0xDD, u']', u'}'},
        {0xDE, u'\'', u'"'},  {0x20, u' ', u' '}, {0x0D, u'\r', u'\r'}, {0x09, u'\t', u'\t'},
        {0x08, u'\b', u'\b'}, {0x1B, 0x1B, 0x1B},
    };
    for (const Key& key : kKeys) {
        if (key.vk != vk) continue;
        // Ctrl with a printing key such as 1 gives no text, while Space, Enter, Tab, Backspace and
        // Esc keep their character.
        if (modifiers.control && key.plain > u' ') return {};
        // Caps Lock plays no part for these keys.
        return KeyText{std::u16string(1, modifiers.shift ? key.shifted : key.plain), false};
    }
    return {};
}

unsigned FakeInputSystem::VirtualKeyToScanCode(unsigned vk) {
    ++scanCodeLookups;
    const auto it = scanCodes.find(vk);
    return it == scanCodes.end() ? 0 : it->second;
}

WindowHandle FakeInputSystem::ForegroundWindow() { return foreground; }

WindowHandle FakeInputSystem::FocusOfWindowThread(WindowHandle window) {
    const auto it = windows.find(window);
    return it == windows.end() ? 0 : it->second.focus;
}

bool FakeInputSystem::IsDescendant(WindowHandle parent, WindowHandle window) {
    // Climbs from the window through its parents, so a window is not its own descendant. The climb
    // ends at a top-level window or at a parent that is not in the map.
    for (auto it = windows.find(window); it != windows.end() && it->second.parent != 0;
         it = windows.find(it->second.parent)) {
        if (it->second.parent == parent) return true;
    }
    return false;
}

bool FakeInputSystem::Visit(WindowHandle parent, const std::function<bool(WindowHandle)>& visit) {
    for (const WindowHandle child : order_) {
        if (windows[child].parent != parent) continue;
        // Goes depth first, each window before its children. A false from the visitor at any depth
        // passes up through all levels and ends the whole walk.
        if (!visit(child) || !Visit(child, visit)) return false;
    }
    return true;
}

void FakeInputSystem::EnumerateDescendants(WindowHandle parent, const std::function<bool(WindowHandle)>& visit) {
    Visit(parent, visit);
}

std::string FakeInputSystem::ClassNameOf(WindowHandle window) {
    const auto it = windows.find(window);
    return it == windows.end() ? std::string() : it->second.className;
}

bool FakeInputSystem::IsVisible(WindowHandle window) {
    const auto it = windows.find(window);
    return it != windows.end() && it->second.visible;
}

WindowHandle FakeInputSystem::WindowAtPoint(Point screen) {
    // Runs backwards, so that of overlapping windows the one added last is found.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const auto found = windows.find(*it);
        if (found != windows.end() && found->second.visible && found->second.area.Contains(screen)) return *it;
    }
    return 0;
}

std::uint32_t FakeInputSystem::ClassStyleOf(WindowHandle window) {
    const auto it = windows.find(window);
    return it == windows.end() ? 0 : it->second.classStyle;
}

WindowScale FakeInputSystem::ScaleOf(WindowHandle window) {
    const auto it = windows.find(window);
    return it == windows.end() ? WindowScale{} : it->second.scale;
}

Point FakeInputSystem::ScreenPointInScaleOf(WindowHandle window, Point physical) {
    const WindowScale scale = ScaleOf(window);
    // Such a window sees physical pixels; a monitor DPI of 0 would divide by zero below.
    if (scale.awareness == DpiAwareness::PerMonitor || scale.monitorDpi == 0) return physical;
    // An unaware window believes in 96 DPI: on a monitor of 192, the physical point (200, 100)
    // becomes (100, 50).
    const int believed = static_cast<int>(scale.awareness == DpiAwareness::Unaware ? 96 : scale.systemDpi);
    const int monitor = static_cast<int>(scale.monitorDpi);
    return Point{physical.x * believed / monitor, physical.y * believed / monitor};
}

bool FakeInputSystem::IsWindow(WindowHandle window) { return windows.count(window) != 0; }

bool FakeInputSystem::IsOwnWindow(WindowHandle window) {
    const auto it = windows.find(window);
    return it != windows.end() && it->second.ours;
}

std::string FakeInputSystem::TopLevelTitleOf(WindowHandle window) {
    // Climbs to the window without a parent and gives its title, or an empty text when a handle on
    // the way is unknown.
    auto it = windows.find(window);
    while (it != windows.end() && it->second.parent != 0) it = windows.find(it->second.parent);
    return it == windows.end() ? std::string() : it->second.title;
}

}  // namespace klikzo::platform
