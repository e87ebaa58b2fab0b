#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "engine/input_mode.h"
#include "platform/input_system.h"

namespace klikzo {

using platform::WindowHandle;

// The SendInput flags that press and release a MouseButton (left for any other value).
std::uint32_t ButtonDownFlag(int button);
std::uint32_t ButtonUpFlag(int button);
// Keys that Windows sends with the extended-key flag (arrows, the navigation
// block, the Windows keys, keypad divide, right Ctrl and right Alt).
bool IsExtendedKey(unsigned vk);

// How one key press, button press or wheel turn reaches another program: as a
// SendInput event marked with kInjectionMarker, or as a window message posted
// to a target. Which of the two a run uses is InputChannel's choice.
//
// Lives as long as the process: an engine thread that outlives the window may
// still be using it.
class InputInjector {
public:
    explicit InputInjector(platform::InputSystem& input) : input_(input) {}

    platform::InputSystem& System() { return input_; }

    // Looks every key's scan code up now, on the calling thread. The first
    // look-up on a thread is slow under Wine; the engine thread does it once,
    // before its first job, instead of on a job's first key.
    void WarmUp();
    // The hardware scan code of a virtual-key code, low 8 bits; 0 for codes past 255.
    unsigned ScanCode(unsigned vk);

    // How many SendInput events went out so far; each passes our own hooks,
    // which count what they see of them, so that lost hooks show.
    std::uint64_t SentCount() const { return sent_.load(std::memory_order_relaxed); }

    // One keyboard event; key code 0 sends nothing. False when the system refused it.
    bool SendKey(unsigned vk, bool up, InputMode mode);
    // One mouse event at the current cursor position. False when the system refused it.
    bool SendMouse(std::uint32_t data, std::uint32_t flags);
    // lParam of a posted WM_KEYDOWN / WM_KEYUP.
    std::intptr_t KeyMessageLParam(unsigned vk, bool up);
    // A screen point in the window's client coordinates, clamped to 16 bits, as y:x.
    std::intptr_t ClientPoint(WindowHandle window, platform::Point screen);
    // Posts the button's message at the screen point `at`, or at the cursor without
    // one; nothing without a window.
    void PostButton(int button, bool up, WindowHandle window, const std::optional<platform::Point>& at = {});
    // Posts WM_KEYDOWN / WM_KEYUP; nothing for key 0 or no target.
    void PostKey(unsigned vk, bool up, WindowHandle target);
    // Posts WM_MOUSEWHEEL at the screen point `at`, or at the cursor's; nothing without a target.
    void PostWheel(int delta, WindowHandle target, const std::optional<platform::Point>& at = {});

    // Post-mode target lookup.
    WindowHandle FocusedControlOf(WindowHandle topLevel);
    WindowHandle FindTargetWindow();

private:
    platform::InputSystem& input_;
    std::atomic<std::uint64_t> sent_{0};
    std::once_flag scanCodesLooked_;
    std::array<std::uint8_t, 256> scanCodes_{};
};

}  // namespace klikzo
