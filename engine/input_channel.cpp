#include "engine/input_channel.h"

#include <cstdlib>
#include <exception>

#include "engine/posted_characters.h"
#include "platform/win32_constants.h"

namespace klikzo {

namespace {
constexpr std::uint32_t kDoubleClickGapMs = 40;
constexpr unsigned kVkCapsLock = 0x14;
}

void InputChannel::SetTarget(WindowHandle target) {
    target_ = target;
    lastPress_ = PostedPress{};
    if (mode_ != InputMode::Post || target == 0) return;
    platform::InputSystem& system = injector_.System();
    targetTakesDoubleClicks_ = (system.ClassStyleOf(target) & win::kClassStyleDoubleClicks) != 0;
    if (targetTakesDoubleClicks_) doubleClick_ = system.DoubleClickLimitsNow();
    targetScale_ = system.ScaleOf(target);
}

void InputChannel::CheckPosted(bool posted) {
    // A full queue also fails a post; only a window that is gone ends the run.
    if (!posted && !injector_.System().IsWindow(target_)) throw TargetClosed();
}

void InputChannel::Key(unsigned vk, bool up) {
    if (vk == 0) return;
    if (mode_ == InputMode::Post) {
        CheckPosted(PostKey(vk, up));
    } else if (!injector_.SendKey(vk, up, mode_)) {
        throw InputRefused();
    }
    if (vk < keysHeld_.size()) keysHeld_[vk] = !up;
}

std::u16string InputChannel::TypedBy(unsigned vk) {
    const auto scan = static_cast<unsigned>(injector_.KeyMessageLParam(vk, false) >> 16);
    return CharactersToPost(injector_.System(), target_, vk, scan, keysHeld_, capsLock_);
}

void InputChannel::PrepareKey(unsigned vk) {
    if (mode_ != InputMode::Post || target_ == 0 || vk == 0 || vk >= keysHeld_.size()) return;
    prepared_ = PreparedKey{vk, keysHeld_, capsLock_, TypedBy(vk)};
}

bool InputChannel::PostKey(unsigned vk, bool up) {
    if (up || target_ == 0) return injector_.PostKey(vk, up, target_);
    std::u16string typed;
    if (vk < keysHeld_.size()) {
        const bool ready = prepared_ && prepared_->vk == vk && prepared_->held == keysHeld_ &&
                           prepared_->capsLock == capsLock_;
        typed = ready ? std::move(prepared_->typed) : TypedBy(vk);
        // A key held down repeats its press without toggling again.
        if (vk == kVkCapsLock && !keysHeld_[vk]) capsLock_ = !capsLock_;
    }
    prepared_.reset();
    return typed.empty() ? injector_.PostKey(vk, false, target_)
                         : injector_.PostKeyTyping(vk, typed, target_);
}

ButtonPress InputChannel::PressToPost(int button, platform::Point at, double when) {
    const PostedPress first = lastPress_;
    lastPress_ = PostedPress{button, when, at};
    if (!targetTakesDoubleClicks_ || first.button != button) return ButtonPress::Down;
    const bool soon = (when - first.when) * 1000.0 <= doubleClick_.timeMs;
    const bool near = 2 * std::abs(at.x - first.at.x) <= doubleClick_.width &&
                      2 * std::abs(at.y - first.at.y) <= doubleClick_.height;
    if (!soon || !near) return ButtonPress::Down;
    // A third press starts over, as a third click does.
    lastPress_ = PostedPress{};
    return ButtonPress::DoubleClick;
}

void InputChannel::Button(int button, bool up, double when) {
    if (mode_ == InputMode::Post) {
        const platform::Point at = postedAt_ ? *postedAt_ : injector_.System().CursorPosition();
        const ButtonPress press = up ? ButtonPress::Up : PressToPost(button, at, when);
        CheckPosted(injector_.PostButton(button, press, target_, at, targetScale_));
    } else {
        const auto slot = static_cast<size_t>(button);
        const bool known = button >= 0 && slot < releaseAt_.size();
        // Office mode: a release goes where its press went, in its own event as the press did.
        // A click is a click at its point, whatever moved the pointer meanwhile; and under Wine
        // an event that carries a point costs a look at the screens on its way, so a release
        // that carries none would arrive sooner than its press did: a short hold, as the target
        // sees it. Game mode's release takes no look at the pointer, as its press does: under
        // load that look, and a move back, made releases late more than it evened them.
        if (up && known && !sentAt_) sentAt_ = releaseAt_[slot];
        const std::optional<platform::Point> at = sentAt_;
        if (!SendMouseAimed(0, up ? ButtonUpFlag(button) : ButtonDownFlag(button))) throw InputRefused();
        if (known) releaseAt_[slot] = !up && mode_ == InputMode::Office ? at : std::nullopt;
    }
    if (button >= 0 && static_cast<size_t>(button) < buttonsHeld_.size()) buttonsHeld_[button] = !up;
}

void InputChannel::Wheel(int delta) {
    if (mode_ == InputMode::Post) {
        platform::Point at = postedAt_ ? *postedAt_ : injector_.System().CursorPosition();
        // Screen coordinates, which a window that is not per-monitor aware reads in its own scale.
        if (targetScale_.awareness != platform::DpiAwareness::PerMonitor) {
            at = injector_.System().ScreenPointInScaleOf(target_, at);
        }
        CheckPosted(injector_.PostWheel(delta, target_, at));
    } else if (!SendMouseAimed(static_cast<std::uint32_t>(delta), win::kMouseEventWheel)) {
        throw InputRefused();
    }
}

bool InputChannel::SendMouseAimed(std::uint32_t data, std::uint32_t flags) {
    if (!sentAt_) return injector_.SendMouse(data, flags);
    const platform::Point at = *sentAt_;
    sentAt_.reset();
    placed_ = at;
    // Office mode: the press carries its point, so nothing that moves the pointer between a
    // look at it and the press (the user, or under Wine a late motion event of another
    // window's) can make it land elsewhere. Games read raw mouse input, where an absolute
    // event may read as a jump of the view: there the pointer is put in place first.
    if (mode_ == InputMode::Office) return injector_.SendMouseAt(at, data, flags);
    if (injector_.System().CursorPosition() != at) injector_.PutCursor(at);
    return injector_.SendMouse(data, flags);
}

void InputChannel::MoveCursor(int x, int y) {
    sentAt_.reset();
    if (mode_ == InputMode::Post) return;
    injector_.PutCursor({x, y});
    placed_ = platform::Point{x, y};
}

void InputChannel::AimAt(platform::Point screen) {
    if (mode_ == InputMode::Post) {
        postedAt_ = screen;
    } else {
        sentAt_ = screen;
    }
}

bool InputChannel::MoveAheadTo(platform::Point screen) {
    if (mode_ == InputMode::Post) return false;
    // Put elsewhere by the run itself: the move is due without a look, which costs a round trip.
    const bool putElsewhere = placed_ && *placed_ != screen;
    if (!putElsewhere && injector_.System().CursorPosition() == screen) return false;
    injector_.PutCursor(screen);
    placed_ = screen;
    return true;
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
        Button(button, false, pacer.Due());
        const bool stopped = holdMs > 0 && pacer.StopDuring(holdMs);
        Button(button, true, pacer.Due());
        if (stopped) return false;
        if (click + 1 < clicks && pacer.StopDuring(kDoubleClickGapMs)) return false;
    }
    return true;
}

void InputChannel::Unit(char16_t unit, bool up) {
    if (!injector_.SendUnicode(unit, up)) throw InputRefused();
    if (up) {
        const size_t at = unitsHeld_.find(unit);
        if (at != std::u16string::npos) unitsHeld_.erase(at, 1);
    } else {
        unitsHeld_ += unit;
    }
}

bool InputChannel::TypeCharacter(const std::u16string& units, int holdMs, Pacer& pacer) {
    if (mode_ == InputMode::Post) {
        for (const char16_t unit : units) CheckPosted(injector_.PostChar(unit, target_));
        return !(holdMs > 0 && pacer.StopDuring(holdMs));
    }
    for (const char16_t unit : units) Unit(unit, false);
    const bool stopped = holdMs > 0 && pacer.StopDuring(holdMs);
    for (const char16_t unit : units) Unit(unit, true);
    return !stopped;
}

void InputChannel::ReleaseHeld() {
    // A refused release must not keep the others down: each is tried, and the
    // first refusal is reported once, after the last.
    std::exception_ptr failure;
    // What is held is let go where the pointer is, not at a point aimed for a press to come.
    sentAt_.reset();
    releaseAt_.fill(std::nullopt);
    const auto release = [&failure](auto&& up) {
        try {
            up();
        } catch (const InputRefused&) {
            if (!failure) failure = std::current_exception();
        } catch (const TargetClosed&) {
            if (!failure) failure = std::current_exception();
        }
    };
    for (unsigned vk = 0; vk < keysHeld_.size(); ++vk) {
        if (!keysHeld_[vk]) continue;
        release([&] { Key(vk, true); });
        keysHeld_[vk] = false;
    }
    for (int button = 0; button < static_cast<int>(buttonsHeld_.size()); ++button) {
        if (!buttonsHeld_[static_cast<size_t>(button)]) continue;
        release([&] { Button(button, true, 0); });
        buttonsHeld_[static_cast<size_t>(button)] = false;
    }
    const std::u16string units = unitsHeld_;
    unitsHeld_.clear();
    for (const char16_t unit : units) release([&] { Unit(unit, true); });
    unitsHeld_.clear();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace klikzo
