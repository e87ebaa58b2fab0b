/*
 * Turns low-level keyboard and mouse events into messages posted to one owner window, and decides
 * for each event whether the rest of the system still gets it. Both callbacks let the program's
 * own injected input through first, then look at hotkeys or point picking, and only then at the
 * recorder and the bound macros. Install must run before anything is posted, as it sets the owner.
 * The bindings, the profile hotkeys and the recorder pointer are shared with the callbacks under
 * lock_.
 */
#include "capture/hook_hub.h"

#include <cmath>
#include <utility>

#include "model/key_match.h"
#include "platform/app_messages.h"
#include "platform/clock.h"
#include "platform/failure_code.h"
#include "platform/injection_marker.h"
#include "platform/owned_payload.h"
#include "platform/win32_constants.h"

namespace klikzo {

using namespace win;
using platform::HookAnswer;

HookHub::HookHub(platform::HookSystem& hooks, platform::MessagePoster& poster, Log& log)
    : hooks_(hooks), poster_(poster), log_(log) {}

// The hook system was given a reference to this object, so the hooks must go before it does.
HookHub::~HookHub() { Uninstall(); }

bool HookHub::Install(platform::WindowHandle owner) {
    if (hooks_.KeyboardHookInstalled() && hooks_.MouseHookInstalled()) return true;
    owner_ = owner;
    // Only a missing hook is installed. If either fails, both are removed, even one that was there
    // before, so keyboard and mouse are hooked together or not at all.
    const bool keyboard = hooks_.KeyboardHookInstalled() || hooks_.InstallKeyboardHook(*this);
    const bool mouse = hooks_.MouseHookInstalled() || hooks_.InstallMouseHook(*this);
    if (keyboard && mouse) return true;
    log_.AppendToLog("安装全局钩子失败" + platform::TakeFailureNote());
    Uninstall();
    return false;
}

void HookHub::Uninstall() {
    hooks_.RemoveKeyboardHook();
    hooks_.RemoveMouseHook();
}

bool HookHub::Reinstall() {
    // Removal comes first because Install returns at once while both hooks count as installed.
    Uninstall();
    return Install(owner_);
}

void HookHub::SetHotkeys(std::uint32_t startKey, std::uint32_t stopKey) {
    startHotkey_ = startKey;
    stopHotkey_ = stopKey;
}

void HookHub::SetBindings(KeyBindings keys, MouseBindings buttons) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        keyBindings_.swap(keys);
        mouseBindings_.swap(buttons);
    }
    // The old tables are freed here, outside the lock the callbacks wait for.
}

void HookHub::SetProfileHotkeys(std::set<std::uint32_t> keys) {
    std::lock_guard<std::mutex> lock(lock_);
    // The old set moves into the parameter, which outlives the guard, so it is freed after the
    // lock is released.
    profileHotkeys_.swap(keys);
}

void HookHub::ClearBindings() { SetBindings({}, {}); }

void HookHub::AttachRecorder(Recorder* recorder) {
    // The callbacks use the recorder only under this lock, so once DetachRecorder returns none of
    // them is still inside it.
    std::lock_guard<std::mutex> lock(lock_);
    recorder_ = recorder;
}

void HookHub::DetachRecorder() { AttachRecorder(nullptr); }

void HookHub::PostMacro(std::uint32_t message, std::uintptr_t wParam, const SharedEventList& events) {
    // Each message carries its own copy, since the binding may be replaced before the window reads
    // it.
    platform::PostPayload(poster_, owner_, message, wParam, std::make_unique<SharedEventList>(events));
}

HookAnswer HookHub::OnKeyboardEvent(const platform::KeyboardHookEvent& event) {
    // Without this early exit, a played key equal to a hotkey would start or stop a run, and
    // playback would end up in a recording.
    if (event.extraInfo == kInjectionMarker) {
        ownInputSeen_.fetch_add(1, std::memory_order_relaxed);
        return HookAnswer::PassOn;
    }
    const bool down = event.message == kWmKeyDown || event.message == kWmSysKeyDown;
    const std::uint32_t key = event.vk;
    // Read once, so that every comparison for this event uses the same two keys.
    const std::uint32_t start = startHotkey_, stop = stopHotkey_;
    if (down) {
        if (KeyMatches(start, key)) {
            const bool held = startHeld_.exchange(true);
            // Each down stores its time, so the gap is measured from the previous repeat, not from
            // the first press: downs at 1000, 1500 and 1533 give 500 and then 33.
            const std::uint32_t gapMs = event.timeMs - lastStartDownMs_.exchange(event.timeMs);
            // Held, the key repeats: with hold-to-run only its first press starts. A down
            // after a longer pause than any repeat's is a new press whose release never
            // reached us (it went to a secure desktop), so hold-to-run never sticks.
            const bool repeat = held && gapMs <= kLongestRepeatGapMs;
            // With hold-to-run off, repeats post as well.
            if (!(repeat && holdToRun_)) {
                // Stored before the post, so the window finds this press's time when it handles
                // the message. Seconds become whole microseconds: 1.5 is kept as 1500000.
                startPressedAtUs_.store(std::llround(NowSeconds() * 1e6), std::memory_order_relaxed);
                poster_.Post(owner_, UM_HOTKEY_START, 0, 0);
            }
            return HookAnswer::Consume;
        }
        if (KeyMatches(stop, key)) {
            if (picking_.exchange(false)) poster_.Post(owner_, UM_PICK_CANCELLED, 0, 0);
            Stop();
            return HookAnswer::Consume;
        }
        // Escape is taken only while a point is being picked; otherwise it goes on to the bindings
        // and the recorder like other keys.
        if (key == kVkEscape && picking_.exchange(false)) {
            poster_.Post(owner_, UM_PICK_CANCELLED, 0, 0);
            return HookAnswer::Consume;
        }
    } else if (KeyMatches(start, key) && startHeld_.exchange(false) && holdToRun_) {
        // Reached only with hold-to-run. In the other mode the condition has still cleared
        // startHeld_, and the release is passed on below.
        Stop();
        return HookAnswer::Consume;
    }
    SharedEventList bound;
    {
        std::lock_guard<std::mutex> lock(lock_);
        if (down && !profileHotkeys_.empty()) {
            // The exact key is tried before its either-side form, and the message carries the code
            // that was found in the set, which may differ from the key pressed.
            const std::uint32_t profileKey = profileHotkeys_.count(key) ? key : EitherSideModifierOf(key);
            if (profileHotkeys_.count(profileKey)) {
                poster_.Post(owner_, UM_HOTKEY_PROFILE, profileKey, 0);
                return HookAnswer::Consume;
            }
        }
        if (down) {
            auto it = keyBindings_.find(key);
            if (it == keyBindings_.end()) it = keyBindings_.find(EitherSideModifierOf(key));
            // Copied out under the lock so that the post can happen after it is released.
            if (it != keyBindings_.end()) bound = it->second;
        }
        // A hotkey's release is the end of what started or stops the recording, not part of it.
        if (recorder_ && !KeyMatches(start, key) && !KeyMatches(stop, key))
            recorder_->AddKey(down, key, event.scan);
    }
    if (bound) PostMacro(UM_KEY_MACRO, key, bound);
    return HookAnswer::PassOn;
}

void HookHub::Stop() {
    // Posted first: the window's own stop work (saving a recording) then shows
    // before whatever the engine posts as it ends.
    poster_.Post(owner_, UM_HOTKEY_STOP, 0, 0);
    // Called directly instead of being left to the message, so it runs even while the window is
    // busy.
    if (stopAction_) stopAction_();
}

HookAnswer HookHub::OnMouseEvent(const platform::MouseHookEvent& event) {
    if (event.extraInfo == kInjectionMarker) {
        ownInputSeen_.fetch_add(1, std::memory_order_relaxed);
        return HookAnswer::PassOn;
    }
    const int x = event.point.x, y = event.point.y;
    // The picking click and its release reach nobody.
    const bool picked =
        event.message == kWmLButtonDown && (keepPicking_ ? picking_.load() : picking_.exchange(false));
    // With keepPicking_ set, picking_ stays on and later clicks are picked too; otherwise this
    // click has already cleared it.
    if (picked) {
        swallowPickRelease_ = true;
        poster_.Post(owner_, UM_POINT_PICKED, 0, PackScreenPoint(x, y));
        return HookAnswer::Consume;
    }
    if (event.message == kWmLButtonUp && swallowPickRelease_.exchange(false)) return HookAnswer::Consume;
    int button = -1;
    bool down = false;
    switch (event.message) {
        case kWmMouseMove: {
            // This comes before lock_ is taken: a stop action that detached the recorder would
            // otherwise wait for a mutex its own thread holds. The move is still recorded and
            // passed on.
            if (pointerWatch_ && pointerWatch_->UserMovedAway({x, y})) {
                poster_.Post(owner_, UM_POINTER_MOVED, 0, 0);
                if (stopAction_) stopAction_();
            }
            std::lock_guard<std::mutex> lock(lock_);
            if (recorder_) recorder_->AddMove(x, y);
            return HookAnswer::PassOn;
        }
        case kWmMouseWheel: {
            std::lock_guard<std::mutex> lock(lock_);
            // The wheel's distance is the signed high word: 0xFF880000 shifts to 0xFF88, which is
            // -120 as a 16-bit number.
            if (recorder_) recorder_->AddWheel(static_cast<std::int16_t>(event.mouseData >> 16), x, y);
            return HookAnswer::PassOn;
        }
        case kWmLButtonDown:
            button = 0;
            down = true;
            break;
        case kWmLButtonUp:
            button = 0;
            break;
        case kWmRButtonDown:
            button = 1;
            down = true;
            break;
        case kWmRButtonUp:
            button = 1;
            break;
        case kWmMButtonDown:
            button = 2;
            down = true;
            break;
        case kWmMButtonUp:
            button = 2;
            break;
        default:
            return HookAnswer::PassOn;
    }
    SharedEventList bound;
    {
        std::lock_guard<std::mutex> lock(lock_);
        // While a recorder is attached, a bound button is only recorded and its macro does not
        // run, whereas a bound key does both.
        if (recorder_) {
            recorder_->AddButton(button, down, x, y);
        } else if (down) {
            const auto it = mouseBindings_.find(button);
            if (it != mouseBindings_.end()) bound = it->second;
        }
    }
    // Outside the lock: the look at the desktop is a call into the system.
    if (bound && ownWindowAt_ && ownWindowAt_({x, y})) bound = nullptr;
    // The click itself is passed on whether or not a macro is posted.
    if (bound) PostMacro(UM_MOUSE_MACRO, static_cast<std::uintptr_t>(button), bound);
    return HookAnswer::PassOn;
}

}  // namespace klikzo
