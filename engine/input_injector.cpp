#include "engine/input_injector.h"

#include <algorithm>

#include "platform/injection_marker.h"
#include "platform/win32_constants.h"

namespace klikzo {

using namespace win;

namespace {

std::intptr_t PackPoint(int x, int y) {
    const auto lo = static_cast<std::uint16_t>(static_cast<std::int16_t>(x));
    const auto hi = static_cast<std::uint16_t>(static_cast<std::int16_t>(y));
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(hi) << 16) | lo);
}

int Clamp16(int v) { return std::clamp(v, -32768, 32767); }

std::uint32_t ButtonMessage(int button, bool up) {
    switch (button) {
        case 0: return up ? kWmLButtonUp : kWmLButtonDown;
        case 1: return up ? kWmRButtonUp : kWmRButtonDown;
        case 2: return up ? kWmMButtonUp : kWmMButtonDown;
        default: return 0;
    }
}

}  // namespace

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

bool IsExtendedKey(unsigned vk) {
    switch (vk) {
        case 0x21: case 0x22: case 0x23: case 0x24:
        case 0x25: case 0x26: case 0x27: case 0x28:
        case 0x2D: case 0x2E: case 0x5B: case 0x5C:
        case 0x6F: case 0xA3: case 0xA5:
            return true;
        default:
            return false;
    }
}

void InputInjector::WarmUp() {
    std::call_once(scanCodesLooked_, [this] {
        for (unsigned vk = 0; vk < scanCodes_.size(); ++vk) {
            scanCodes_[vk] = static_cast<std::uint8_t>(input_.VirtualKeyToScanCode(vk) & 0xFF);
        }
    });
}

unsigned InputInjector::ScanCode(unsigned vk) {
    WarmUp();
    return vk < scanCodes_.size() ? scanCodes_[vk] : 0;
}

bool InputInjector::SendKey(unsigned vk, bool up, InputMode mode) {
    if (vk == 0) return true;
    platform::KeyboardInput key;
    key.scan = static_cast<std::uint16_t>(ScanCode(vk));
    key.extraInfo = kInjectionMarker;
    if (IsExtendedKey(vk)) key.flags |= kKeyEventExtendedKey;
    if (up) key.flags |= kKeyEventKeyUp;
    if (mode == InputMode::Game) {
        key.flags |= kKeyEventScanCode;
    } else {
        key.vk = static_cast<std::uint16_t>(vk);
    }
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

std::intptr_t InputInjector::KeyMessageLParam(unsigned vk, bool up) {
    std::uint32_t lParam = 1;
    lParam |= ScanCode(vk) << 16;
    if (IsExtendedKey(vk)) lParam |= 1u << 24;
    if (up) lParam |= (1u << 30) | (1u << 31);
    return static_cast<std::intptr_t>(lParam);
}

std::intptr_t InputInjector::ClientPoint(WindowHandle window, platform::Point screen) {
    const platform::Point client = input_.ScreenToClient(window, screen);
    return PackPoint(Clamp16(client.x), Clamp16(client.y));
}

void InputInjector::PostButton(int button, bool up, WindowHandle window, const std::optional<platform::Point>& at) {
    if (window == 0) return;
    const std::uint32_t message = ButtonMessage(button, up);
    if (message == 0) return;
    input_.PostToWindow(window, message, 0, ClientPoint(window, at ? *at : input_.CursorPosition()));
}

void InputInjector::PostKey(unsigned vk, bool up, WindowHandle target) {
    if (vk == 0 || target == 0) return;
    input_.PostToWindow(target, up ? kWmKeyUp : kWmKeyDown, vk, KeyMessageLParam(vk, up));
}

void InputInjector::PostWheel(int delta, WindowHandle target, const std::optional<platform::Point>& at) {
    if (target == 0) return;
    // Screen coordinates, unclamped: WM_MOUSEWHEEL carries them so.
    const platform::Point screen = at ? *at : input_.CursorPosition();
    const auto wParam = static_cast<std::uintptr_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(delta)))
                        << 16;
    input_.PostToWindow(target, kWmMouseWheel, wParam, PackPoint(screen.x, screen.y));
}

}  // namespace klikzo
