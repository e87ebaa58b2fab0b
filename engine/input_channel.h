#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/input_injector.h"
#include "engine/input_mode.h"
#include "engine/pacer.h"

namespace klikzo {

// The system took none of our synthesised input: the foreground belongs to a
// program with higher rights, or the secure desktop is up. A run ends on it.
struct InputRefused : std::runtime_error {
    InputRefused() : std::runtime_error("synthesised input refused") {}
};

// Post mode's target window is gone. A run ends on it.
struct TargetClosed : std::runtime_error {
    TargetClosed() : std::runtime_error("target window closed") {}
};

// The input of one run, in the mode its job was built with: the one place that
// chooses between sending and posting. It remembers what it pressed and has not
// released, so that a run lets go of everything however it ends.
class InputChannel {
public:
    InputChannel(InputInjector& injector, InputMode mode) : injector_(injector), mode_(mode) {}

    // Post mode's receiver; posting without one does nothing. Post mode learns here
    // how the target reads clicks: whether its class takes double clicks, and its scale.
    void SetTarget(WindowHandle target);

    // Key code 0 sends nothing. These throw InputRefused when the system refuses the
    // event, and TargetClosed when post mode's target is gone. Post mode types what
    // the keys held make (PostKeyTyping where CharactersToPost finds any).
    void Key(unsigned vk, bool up);
    // Post mode: works out now what a press of `vk` types with what is held, so that
    // a replay pays for the look-up while it waits for the press's deadline.
    void PrepareKey(unsigned vk);
    // A MouseButton where the clicks are aimed. `when` is the press's time on the
    // run's clock: a posted second press soon enough and near enough to the first
    // is a double click, as Windows makes it from input for a class that takes them.
    void Button(int button, bool up, double when);
    void Wheel(int delta);
    // Moves the real cursor; post mode leaves it alone.
    void MoveCursor(int x, int y);
    // Where the clicks and wheel turns that follow act. In office mode the next press or turn
    // carries the point in its own event; game mode moves the real cursor there first when it
    // is elsewhere; post mode's messages carry the point and leave the cursor alone.
    void AimAt(platform::Point screen);
    // Office and game mode: moves the real cursor to where a press will come, now, while
    // there is time (a move costs more than the press under Wine), if it is elsewhere;
    // true when it moved it.
    bool MoveAheadTo(platform::Point screen);
    // The clicks and wheel turns that follow act where the pointer is, releases too (a replayed
    // drag lets go where its moves took the pointer).
    void AimAtPointer() {
        postedAt_.reset();
        sentAt_.reset();
        releaseAt_.fill(std::nullopt);
    }

    // Press, hold `holdMs` (0: release at once), release. False when the stop came:
    // the key is released first.
    bool PressKey(unsigned vk, int holdMs, Pacer& pacer);
    // One click or two, each held `holdMs`, 40 ms apart. False when the stop came: a
    // held button is released first.
    bool ClickButton(int button, int holdMs, bool doubleClick, Pacer& pacer);

    // Types one character, its one UTF-16 unit or the two of a surrogate pair, held `holdMs`:
    // sent as a Unicode key event per unit (the downs, the hold, the ups), or posted as WM_CHAR
    // per unit before the hold. False when the stop came: the units are released first.
    bool TypeCharacter(const std::u16string& units, int holdMs, Pacer& pacer);

    // Releases every key and button pressed and not released yet, each one even
    // when the system refuses another; then throws the first refusal once.
    void ReleaseHeld();
    bool HoldsAnything() const { return keysHeld_.any() || buttonsHeld_.any() || !unitsHeld_.empty(); }

private:
    // The last posted press, which a second one may make a double click.
    struct PostedPress {
        int button = -1;
        double when = 0;
        platform::Point at;
    };
    // What a press of `vk` types, worked out while `held` and `capsLock` were so.
    struct PreparedKey {
        unsigned vk = 0;
        std::bitset<256> held;
        bool capsLock = false;
        std::u16string typed;
    };

    ButtonPress PressToPost(int button, platform::Point at, double when);
    // One SendInput mouse event, carrying the move to the aimed point if one is due.
    bool SendMouseAimed(std::uint32_t data, std::uint32_t flags);
    // False when the target did not take the message.
    bool PostKey(unsigned vk, bool up);
    std::u16string TypedBy(unsigned vk);
    // Throws TargetClosed when a post failed because the target is gone.
    void CheckPosted(bool posted);
    void Unit(char16_t unit, bool up);

    InputInjector& injector_;
    const InputMode mode_;
    WindowHandle target_ = 0;
    bool targetTakesDoubleClicks_ = false;
    platform::DoubleClickLimits doubleClick_;
    platform::WindowScale targetScale_;
    PostedPress lastPress_;
    std::optional<platform::Point> postedAt_;  // post mode: the point the messages carry; else the cursor
    std::optional<platform::Point> sentAt_;    // office and game mode: where the next press acts
    // Where the run last put the pointer (its moves, its events at a point), if it did.
    std::optional<platform::Point> placed_;
    std::array<std::optional<platform::Point>, 3> releaseAt_;  // office mode: where each held button went down
    std::bitset<256> keysHeld_;
    // Caps Lock as the posted presses of this run toggled it; a run starts with it off,
    // since a recording does not say how it was when it began.
    bool capsLock_ = false;
    std::optional<PreparedKey> prepared_;
    std::bitset<3> buttonsHeld_;
    std::u16string unitsHeld_;  // Unicode key events down
};

}  // namespace klikzo
