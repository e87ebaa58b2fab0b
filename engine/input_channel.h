#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/input_injector.h"
#include "engine/input_mode.h"
#include "engine/pacer.h"

namespace klikzo {

// The system took none of our synthesised input: the foreground belongs to a
// program with higher rights, or the secure desktop is up. A run ends on it.
struct InputRefused : std::runtime_error {
    InputRefused() : std::runtime_error("synthesised input refused") {}
};

// The input of one run, in the mode its job was built with: the one place that
// chooses between sending and posting. It remembers what it pressed and has not
// released, so that a run lets go of everything however it ends.
class InputChannel {
public:
    InputChannel(InputInjector& injector, InputMode mode) : injector_(injector), mode_(mode) {}

    // Post mode's receiver; posting without one does nothing.
    void SetTarget(WindowHandle target) { target_ = target; }

    // Key code 0 sends nothing. These throw InputRefused when the system refuses the event.
    void Key(unsigned vk, bool up);
    // A MouseButton at the current cursor position.
    void Button(int button, bool up);
    void Wheel(int delta);
    // Moves the real cursor; post mode leaves it alone.
    void MoveCursor(int x, int y);
    // Where the clicks and wheel turns that follow act: the real cursor moves there,
    // except in post mode, whose messages carry the point and leave the cursor alone.
    void AimAt(platform::Point screen);

    // Press, hold `holdMs` (0: release at once), release. False when the stop came:
    // the key is released first.
    bool PressKey(unsigned vk, int holdMs, Pacer& pacer);
    // One click or two, each held `holdMs`, 40 ms apart. False when the stop came: a
    // held button is released first.
    bool ClickButton(int button, int holdMs, bool doubleClick, Pacer& pacer);

    // Releases every key and button pressed and not released yet, each one even
    // when the system refuses another; then throws InputRefused once if it refused any.
    void ReleaseHeld();
    bool HoldsAnything() const { return keysHeld_.any() || buttonsHeld_.any(); }

private:
    InputInjector& injector_;
    const InputMode mode_;
    WindowHandle target_ = 0;
    std::optional<platform::Point> postedAt_;  // post mode: the point the messages carry; else the cursor
    std::bitset<256> keysHeld_;
    std::bitset<3> buttonsHeld_;
};

}  // namespace klikzo
