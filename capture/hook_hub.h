#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "capture/recorder.h"
#include "engine/pointer_watch.h"
#include "model/event_list.h"
#include "platform/hook_system.h"
#include "platform/message_poster.h"
#include "storage/log.h"

namespace klikzo {

// Sees every key and mouse event of the desktop: reports the two hotkeys
// (and withholds them from everyone else), reports presses of bound keys and
// buttons with their recording, and feeds an attached recorder. Our own
// synthesised input carries the injection marker and is ignored entirely.
//
// The callbacks run on the hook thread; the window's thread changes the hotkeys
// (atomics), the tables and the recorder (under the lock, which the callbacks
// hold while they use either, so a detached recorder is no longer being fed).
class HookHub : public platform::HookHandler {
public:
    using KeyBindings = std::map<std::uint32_t, SharedEventList>;
    using MouseBindings = std::map<int, SharedEventList>;

    HookHub(platform::HookSystem& hooks, platform::MessagePoster& poster, Log& log);
    ~HookHub() override;
    HookHub(const HookHub&) = delete;
    HookHub& operator=(const HookHub&) = delete;

    // Both hooks or neither: on failure the log says so and nothing stays installed.
    bool Install(platform::WindowHandle owner);
    void Uninstall();
    // Installs both hooks anew, for when the system has dropped them unasked.
    bool Reinstall();

    // Called on the hook thread when the stop hotkey is pressed, before the
    // window hears of it: the engine stops even while the window's thread is
    // busy. Set it before Install.
    void SetStopAction(std::function<void()> stop) { stopAction_ = std::move(stop); }
    // Whether a screen point lies on one of the program's own windows, asked on the
    // hook thread for a press of a bound button only: a click on Klikzo's own
    // buttons never fires a macro. Set it before Install.
    void SetOwnWindowAt(std::function<bool(platform::Point)> ownWindowAt) {
        ownWindowAt_ = std::move(ownWindowAt);
    }
    // A run's watch for the user's mouse: a move of the pointer (not marked as ours) that
    // it finds too far from the run's own stops the run as the stop hotkey does, and is
    // reported as UM_POINTER_MOVED first. Set it before Install; it must outlive the hooks.
    void SetPointerWatch(PointerWatch* watch) { pointerWatch_ = watch; }
    // When the start hotkey was last pressed, on the counter (platform/clock.h), as the hooks
    // saw it: a delayed start counts from the press, not from when the window got to it.
    double StartPressedAt() const { return startPressedAtUs_.load(std::memory_order_relaxed) / 1e6; }
    // How many events marked as our own the hooks have seen.
    std::uint64_t OwnInputSeen() const { return ownInputSeen_.load(std::memory_order_relaxed); }

    // 0: no hotkey. SHIFT, CTRL and ALT, here and in the bindings, match either side.
    void SetHotkeys(std::uint32_t startKey, std::uint32_t stopKey);
    // Hold-to-run: the start hotkey's release then stops, as the stop hotkey
    // does, and its repeats while held do nothing.
    void SetHoldToRun(bool on) { holdToRun_ = on; }
    // Above it, a down of the held start key is a new press: a keyboard's longest
    // delay before its first repeat is a second.
    static constexpr std::uint32_t kLongestRepeatGapMs = 1500;
    // The user's next left click anywhere is the picked point: it is consumed
    // (with its release) and reported as UM_POINT_PICKED. Esc or the stop hotkey
    // cancels it (UM_PICK_CANCELLED).
    void ArmPick() {
        keepPicking_ = false;
        picking_ = true;
    }
    // The same for every left click until Esc or the stop hotkey: each is reported.
    void ArmPicks() {
        keepPicking_ = true;
        picking_ = true;
    }
    void CancelPick() { picking_ = false; }
    bool Picking() const { return picking_; }
    // Keys that each choose a profile and start its page: consumed as the start hotkey is,
    // and reported as UM_HOTKEY_PROFILE with the key.
    void SetProfileHotkeys(std::set<std::uint32_t> keys);
    void SetBindings(KeyBindings keys, MouseBindings buttons);
    void ClearBindings();
    // The recorder stays the caller's; once DetachRecorder returns, no callback
    // touches it any more.
    void AttachRecorder(Recorder* recorder);
    void DetachRecorder();

    platform::HookAnswer OnKeyboardEvent(const platform::KeyboardHookEvent& event) override;
    platform::HookAnswer OnMouseEvent(const platform::MouseHookEvent& event) override;

private:
    // What the stop hotkey does, and the start hotkey's release with hold-to-run.
    void Stop();
    // Posts the shared list; a failed post frees its share.
    void PostMacro(std::uint32_t message, std::uintptr_t wParam, const SharedEventList& events);

    platform::HookSystem& hooks_;
    platform::MessagePoster& poster_;
    Log& log_;
    std::atomic<platform::WindowHandle> owner_{0};
    std::atomic<std::uint32_t> startHotkey_{0};
    std::atomic<std::uint32_t> stopHotkey_{0};
    std::atomic<std::uint64_t> ownInputSeen_{0};
    std::atomic<bool> holdToRun_{false};
    std::atomic<bool> startHeld_{false};
    std::atomic<std::uint32_t> lastStartDownMs_{0};
    std::atomic<std::int64_t> startPressedAtUs_{0};
    std::atomic<bool> picking_{false};
    std::atomic<bool> keepPicking_{false};
    std::atomic<bool> swallowPickRelease_{false};
    std::function<void()> stopAction_;
    PointerWatch* pointerWatch_ = nullptr;
    std::function<bool(platform::Point)> ownWindowAt_;
    std::mutex lock_;
    Recorder* recorder_ = nullptr;
    KeyBindings keyBindings_;
    MouseBindings mouseBindings_;
    std::set<std::uint32_t> profileHotkeys_;
};

}  // namespace klikzo
