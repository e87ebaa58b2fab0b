/*
 * Turns key, button and wheel actions into either SendInput events or messages posted to a window.
 * The send calls mark their event with kInjectionMarker and raise sent_ only once the system took
 * it, so a refused event is not counted; the post calls leave sent_ alone. Key events and key
 * messages both read the scan code table, which WarmUp fills once. Calls that place the pointer
 * tell pointer_ before they ask the system to move it.
 */
#include "engine/input_injector.h"

#include <algorithm>

#include "engine/window_scale_point.h"
#include "platform/absolute_mouse_point.h"
#include "platform/injection_marker.h"
#include "platform/win32_constants.h"

namespace klikzo {

using namespace win;

namespace {

// Packs y into the high and x into the low 16 bits. The step through uint16_t keeps a negative x
// from spreading its sign bits over y: x = -1, y = 2 gives 0x0002FFFF.
std::intptr_t PackPoint(int x, int y) {
    const auto lo = static_cast<std::uint16_t>(static_cast<std::int16_t>(x));
    const auto hi = static_cast<std::uint16_t>(static_cast<std::int16_t>(y));
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(hi) << 16) | lo);
}

// Without this, PackPoint's narrowing would wrap a far coordinate to the other side: 40000 would
// become -25536.
int Clamp16(int v) { return std::clamp(v, -32768, 32767); }

}  // namespace

std::uint32_t ButtonMessage(int button, ButtonPress press) {
    // Rows follow the button numbers (0 left, 1 right, 2 middle) and columns the order of
    // ButtonPress, so a change to either order must be made here too.
    static constexpr std::uint32_t kMessages[3][3] = {
        {kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk},
        {kWmRButtonDown, kWmRButtonUp, kWmRButtonDblClk},
        {kWmMButtonDown, kWmMButtonUp, kWmMButtonDblClk},
    };
    if (button < 0 || button > 2) return 0;
    return kMessages[button][static_cast<int>(press)];
}

std::uint32_t ButtonDownFlag(int button) {
    if (button == 1) return kMouseEventRightDown;
    if (button == 2) return kMouseEventMiddleDown;
    return kMouseEventLeftDown;
}

std::uint32_t ButtonUpFlag(int button) {
    if (button == 1) return kMouseEventRightUp;
    if (button == 2) return kMouseEventMiddleUp;
    return kMouseEventLeftUp;
}

void InputInjector::WarmUp() {
    // Any thread may get here first; others wait until the table is full. Nothing writes it
    // afterwards, so ScanCode reads it without a lock.
    std::call_once(scanCodesLooked_, [this] {
        for (unsigned vk = 0; vk < scanCodes_.size(); ++vk) {
            scanCodes_[vk] = ScanCodeOf(vk, input_.VirtualKeyToScanCode(vk));
        }
        constexpr unsigned kVkA = 0x41;
        // The answer is dropped, as only the cost of the first look-up matters. It takes its scan
        // code from the table, so it has to follow the loop.
        input_.TextOfKey(0, kVkA, scanCodes_[kVkA].code, platform::KeyModifiers{});
    });
}

KeyScanCode InputInjector::ScanCode(unsigned vk) {
    // Makes the table ready even when nobody warmed up before the first key; after that the call
    // costs next to nothing.
    WarmUp();
    return vk < scanCodes_.size() ? scanCodes_[vk] : KeyScanCode{};
}

bool InputInjector::SendKey(unsigned vk, bool up, InputMode mode) {
    // True, because callers read false as a refusal by the system.
    if (vk == 0) return true;
    platform::KeyboardInput key;
    const KeyScanCode scan = ScanCode(vk);
    key.scan = scan.code;
    key.extraInfo = kInjectionMarker;
    if (scan.extended) key.flags |= kKeyEventExtendedKey;
    if (up) key.flags |= kKeyEventKeyUp;
    // Game mode names the key by its scan code alone. The other modes name it by virtual-key code
    // and send the scan code along with it.
    if (mode == InputMode::Game) {
        key.flags |= kKeyEventScanCode;
    } else {
        key.vk = static_cast<std::uint16_t>(vk);
    }
    if (!input_.SendKeyboard(key)) return false;
    sent_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// A character outside the basic plane is two UTF-16 units and so takes a call for each surrogate.
bool InputInjector::SendUnicode(char16_t unit, bool up) {
    platform::KeyboardInput key;
    key.scan = static_cast<std::uint16_t>(unit);
    key.flags = kKeyEventUnicode | (up ? kKeyEventKeyUp : 0);
    key.extraInfo = kInjectionMarker;
    if (!input_.SendKeyboard(key)) return false;
    sent_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool InputInjector::SendMouse(std::uint32_t data, std::uint32_t flags) {
    platform::MouseInput mouse;
    mouse.data = data;
    mouse.flags = flags;
    mouse.extraInfo = kInjectionMarker;
    if (!input_.SendMouse(mouse)) return false;
    sent_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void InputInjector::PutCursor(platform::Point at) {
    pointer_.Put(at);
    input_.SetCursorPosition(at.x, at.y);
}

bool InputInjector::SendMouseAt(platform::Point at, std::uint32_t data, std::uint32_t flags) {
    pointer_.Put(at);
    // The flag is cleared before the look, so a change that arrives during it sets the flag again
    // and the next press looks once more. It starts out true, which makes the first press fill
    // virtualScreen_.
    if (screensChanged_.exchange(false, std::memory_order_relaxed)) virtualScreen_ = input_.VirtualScreen();
    const platform::AbsoluteMousePoint point = platform::ToAbsoluteMousePoint(at, virtualScreen_);
    platform::MouseInput mouse;
    mouse.dx = point.dx;
    mouse.dy = point.dy;
    mouse.data = data;
    // Without the virtual desk flag the system would map the absolute coordinates onto the primary
    // monitor only, and points on other screens would be missed.
    mouse.flags = flags | kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk;
    mouse.extraInfo = kInjectionMarker;
    if (!input_.SendMouse(mouse)) return false;
    sent_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

std::intptr_t InputInjector::KeyMessageLParam(unsigned vk, bool up) {
    // The low word is the repeat count, one press. Scan code 0x1E without a prefix gives
    // 0x001E0001 for a press and 0xC01E0001 for a release.
    std::uint32_t lParam = 1;
    const KeyScanCode scan = ScanCode(vk);
    lParam |= static_cast<std::uint32_t>(scan.code) << 16;
    if (scan.extended) lParam |= 1u << 24;
    // Bit 30 says the key was down before, bit 31 that it is now going up.
    if (up) lParam |= (1u << 30) | (1u << 31);
    return static_cast<std::intptr_t>(lParam);
}

std::intptr_t InputInjector::ClientPoint(WindowHandle window, platform::Point screen,
                                         const platform::WindowScale& scale) {
    const platform::Point client = PointInWindowScale(input_.ScreenToClient(window, screen), scale);
    // Clamped only after scaling, since the scaled values are the ones that must fit 16 bits.
    return PackPoint(Clamp16(client.x), Clamp16(client.y));
}

bool InputInjector::PostButton(int button, ButtonPress press, WindowHandle window, platform::Point screen,
                               const platform::WindowScale& scale) {
    const std::uint32_t message = ButtonMessage(button, press);
    if (window == 0 || message == 0) return true;
    return input_.PostToWindow(window, message, 0, ClientPoint(window, screen, scale));
}

bool InputInjector::PostKey(unsigned vk, bool up, WindowHandle target) {
    if (vk == 0 || target == 0) return true;
    return input_.PostToWindow(target, up ? kWmKeyUp : kWmKeyDown, vk, KeyMessageLParam(vk, up));
}

bool InputInjector::PostChar(char16_t unit, WindowHandle target) {
    if (target == 0) return true;
    // A repeat count of one, as a typed character has.
    return input_.PostToWindow(target, kWmChar, static_cast<std::uintptr_t>(unit), 1);
}

bool InputInjector::PostKeyTyping(unsigned vk, const std::u16string& characters, WindowHandle target) {
    if (vk == 0 || target == 0) return true;
    const std::intptr_t lParam = KeyMessageLParam(vk, false);
    // Marked as a key going up: ToUnicodeEx translates a key going down only (unless
    // asked otherwise), so TranslateMessage leaves this one without a character.
    const auto untranslated = static_cast<std::intptr_t>(static_cast<std::uint32_t>(lParam) | (1u << 31));
    if (!input_.PostToWindow(target, kWmKeyDown, vk, untranslated)) return false;
    for (const char16_t unit : characters) {
        // The characters carry the plain key-down lParam, without bit 31. A failed post ends the
        // loop, and the units posted before it stay posted.
        if (!input_.PostToWindow(target, kWmChar, unit, lParam)) return false;
    }
    return true;
}

// The turn goes into the high word of wParam with its sign kept: a delta of -120 gives 0xFF880000.
// The low word stays 0, which reports no button or modifier key as held.
bool InputInjector::PostWheel(int delta, WindowHandle target, platform::Point screen) {
    if (target == 0) return true;
    // Screen coordinates, unclamped: WM_MOUSEWHEEL carries them so.
    const auto wParam = static_cast<std::uintptr_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(delta)))
                        << 16;
    return input_.PostToWindow(target, kWmMouseWheel, wParam, PackPoint(screen.x, screen.y));
}

}  // namespace klikzo
