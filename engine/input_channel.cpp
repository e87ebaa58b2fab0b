#include "engine/input_channel.h"

#include "platform/win32_constants.h"

namespace klikzo {

namespace {
constexpr std::uint32_t kDoubleClickGapMs = 40;
}

void InputChannel::Key(unsigned vk, bool up) {
    if (vk == 0) return;
    if (mode_ == InputMode::Post) {
        injector_.PostKey(vk, up, target_);
    } else if (!injector_.SendKey(vk, up, mode_)) {
        throw InputRefused();
    }
    if (vk < keysHeld_.size()) keysHeld_[vk] = !up;
}

void InputChannel::Button(int button, bool up) {
    if (mode_ == InputMode::Post) {
        injector_.PostButton(button, up, target_, postedAt_);
    } else if (!injector_.SendMouse(0, up ? ButtonUpFlag(button) : ButtonDownFlag(button))) {
        throw InputRefused();
    }
    if (button >= 0 && static_cast<size_t>(button) < buttonsHeld_.size()) buttonsHeld_[button] = !up;
}

void InputChannel::Wheel(int delta) {
    if (mode_ == InputMode::Post) {
        injector_.PostWheel(delta, target_, postedAt_);
    } else if (!injector_.SendMouse(static_cast<std::uint32_t>(delta), win::kMouseEventWheel)) {
        throw InputRefused();
    }
}

void InputChannel::MoveCursor(int x, int y) {
    if (mode_ != InputMode::Post) injector_.System().SetCursorPosition(x, y);
}

void InputChannel::AimAt(platform::Point screen) {
    if (mode_ == InputMode::Post) {
        postedAt_ = screen;
    } else if (injector_.System().CursorPosition() != screen) {
        // Only when it is elsewhere: most clicks at a fixed point find it there already.
        injector_.System().SetCursorPosition(screen.x, screen.y);
    }
}

bool InputChannel::PressKey(unsigned vk, int holdMs, Pacer& pacer) {
    Key(vk, false);
    const bool stopped = holdMs > 0 && pacer.StopDuring(holdMs);
    Key(vk, true);
    return !stopped;
}

bool InputChannel::ClickButton(int button, int holdMs, bool doubleClick, Pacer& pacer) {
    const int clicks = doubleClick ? 2 : 1;
    for (int click = 0; click < clicks; ++click) {
        Button(button, false);
        const bool stopped = holdMs > 0 && pacer.StopDuring(holdMs);
        Button(button, true);
        if (stopped) return false;
        if (click + 1 < clicks && pacer.StopDuring(kDoubleClickGapMs)) return false;
    }
    return true;
}

void InputChannel::ReleaseHeld() {
    // A refused release must not keep the others down: each is tried, and the
    // refusal is reported once, after the last.
    bool refused = false;
    const auto release = [&refused](auto&& up) {
        try {
            up();
        } catch (const InputRefused&) {
            refused = true;
        }
    };
    for (unsigned vk = 0; vk < keysHeld_.size(); ++vk) {
        if (!keysHeld_[vk]) continue;
        release([&] { Key(vk, true); });
        keysHeld_[vk] = false;
    }
    for (int button = 0; button < static_cast<int>(buttonsHeld_.size()); ++button) {
        if (!buttonsHeld_[static_cast<size_t>(button)]) continue;
        release([&] { Button(button, true); });
        buttonsHeld_[static_cast<size_t>(button)] = false;
    }
    if (refused) throw InputRefused();
}

}  // namespace klikzo
