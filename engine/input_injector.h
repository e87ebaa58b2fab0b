#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/input_mode.h"
#include "engine/key_scan_code.h"
#include "engine/pointer_watch.h"
#include "platform/input_system.h"

namespace klikzo {

using platform::WindowHandle;

// The SendInput flags that press and release a MouseButton (left for any other value).
std::uint32_t ButtonDownFlag(int button);
std::uint32_t ButtonUpFlag(int button);

// What a posted button message says: a press, a release, or the second press of
// a double click.
enum class ButtonPress { Down, Up, DoubleClick };
// The message of a MouseButton's press; 0 for any other button.
std::uint32_t ButtonMessage(int button, ButtonPress press);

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
    // Every point a run puts the pointer at is told here first, so that the hooks can tell
    // the run's moves from the user's.
    PointerWatch& Pointer() { return pointer_; }
    // SetCursorPos, told to Pointer() first.
    void PutCursor(platform::Point at);

    // Looks every key's scan code up now, and one key's character, on the calling
    // thread. The first look-up on a thread is slow under Wine; the engine thread
    // does it once, before its first job, instead of on a job's first key.
    void WarmUp();
    // The scan code of a virtual-key code and its prefix; none for codes past 255.
    KeyScanCode ScanCode(unsigned vk);

    // How many SendInput events went out so far; each passes our own hooks,
    // which count what they see of them, so that lost hooks show.
    std::uint64_t SentCount() const { return sent_.load(std::memory_order_relaxed); }

    // One keyboard event; key code 0 sends nothing. False when the system refused it.
    bool SendKey(unsigned vk, bool up, InputMode mode);
    // One UTF-16 unit as a Unicode key event (KEYEVENTF_UNICODE): it types the unit whatever
    // the keyboard layout. False when the system refused it.
    bool SendUnicode(char16_t unit, bool up);
    // One mouse event at the current cursor position. False when the system refused it.
    bool SendMouse(std::uint32_t data, std::uint32_t flags);
    // The same event with a move to the screen point `at` in it: one event, so the press
    // cannot land where the pointer was, and the move costs no call of its own.
    bool SendMouseAt(platform::Point at, std::uint32_t data, std::uint32_t flags);
    // The screens changed (WM_DISPLAYCHANGE): the next press at a point looks at them again.
    void ScreensChanged() { screensChanged_.store(true, std::memory_order_relaxed); }
    // lParam of a posted WM_KEYDOWN / WM_KEYUP.
    std::intptr_t KeyMessageLParam(unsigned vk, bool up);
    // A screen point in the window's client coordinates as the window reads them
    // (`scale`), clamped to 16 bits, as y:x.
    std::intptr_t ClientPoint(WindowHandle window, platform::Point screen,
                              const platform::WindowScale& scale = {});
    // The post calls return false when the window did not take the message, and
    // true when there was nothing to post.
    // The button's message at a screen point; nothing without a window or for an unknown button.
    bool PostButton(int button, ButtonPress press, WindowHandle window, platform::Point screen,
                    const platform::WindowScale& scale = {});
    // WM_KEYDOWN / WM_KEYUP; nothing for key 0 or no target.
    bool PostKey(unsigned vk, bool up, WindowHandle target);
    // WM_CHAR with one UTF-16 unit; nothing without a target.
    bool PostChar(char16_t unit, WindowHandle target);
    // A key-down that types `characters` (UTF-16 units) and nothing else: WM_KEYDOWN
    // that the target's TranslateMessage makes no character of, then a WM_CHAR for
    // each unit. Nothing for key 0 or no target.
    bool PostKeyTyping(unsigned vk, const std::u16string& characters, WindowHandle target);
    // WM_MOUSEWHEEL at a screen point; nothing without a target.
    bool PostWheel(int delta, WindowHandle target, platform::Point screen);

private:
    platform::InputSystem& input_;
    PointerWatch pointer_;
    std::atomic<std::uint64_t> sent_{0};
    std::once_flag scanCodesLooked_;
    std::array<KeyScanCode, 256> scanCodes_{};
    // The virtual screen a press at a point is mapped on, looked at once and after each
    // change: under Wine the system's four answers cost each such press a third of a ms.
    // Only the engine thread reads and writes it.
    std::atomic<bool> screensChanged_{true};
    platform::Rect virtualScreen_{};
};

}  // namespace klikzo
