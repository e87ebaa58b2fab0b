#include "engine/replay_job.h"

#include <cmath>
#include <utility>

#include "engine/input_mode.h"
#include "storage/event_fields.h"

namespace klikzo {

namespace {

int TruncateToInt(double v) {
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;  // NaN gives 0
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(v);
}

int ButtonOf(const std::string& name) {
    if (name == "right") return 1;
    if (name == "middle") return 2;
    return 0;
}

}  // namespace

CReplayJob::CReplayJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, std::string mode,
                       SharedEventList events, bool turbo)
    : CJob(injector, repeatCount, delayMs, std::move(mode)), events(std::move(events)), turbo(turbo) {}

std::string CReplayJob::Name() const { return "录制回放"; }

bool CReplayJob::Step(StopSignal* stop) {
    if (!events) return true;
    double previous = 0.0;
    for (const JsonValue& event : *events) {
        if (StopSeen(stop, 0)) {
            ReleaseHeld();
            return false;
        }
        const double t = EventNumber(event, "t");
        if (!turbo && t - previous > 0) {
            // Rounded to whole milliseconds; the low 32 bits of the 64-bit value.
            const double rounded = (t - previous) * 1000.0 + 0.5;
            const auto pause = rounded < 9.2e18 ? static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded))
                                                : UINT32_MAX;
            if (pause != 0 && StopSeen(stop, pause)) {
                ReleaseHeld();
                return false;
            }
        }
        previous = t;
        const std::string kind = EventString(event, "k");
        if (kind == "mouse") {
            PlayMouse(event);
        } else if (kind == "key") {
            PlayKey(event);
        }
    }
    return true;
}

void CReplayJob::PlayMouse(const JsonValue& event) {
    const InputMode inputMode = ClassifyInputMode(mode);
    const std::string what = EventString(event, "v");
    if (what == "MOVE") {
        if (inputMode != InputMode::Post) {
            injector_.System().SetCursorPosition(TruncateToInt(EventNumber(event, "x")),
                                                 TruncateToInt(EventNumber(event, "y")));
        }
    } else if (what == "DOWN" || what == "UP") {
        const bool up = what == "UP";
        const int button = ButtonOf(EventString(event, "b", "left"));
        if (inputMode == InputMode::Post) {
            injector_.PostButton(button, up, targetWindow);
        } else {
            injector_.SendMouse(0, up ? ButtonUpFlag(button) : ButtonDownFlag(button));
        }
        if (up) {
            heldButtons_.erase(button);
        } else {
            heldButtons_.insert(button);
        }
    } else if (what == "WHEEL") {
        injector_.TurnWheel(mode, TruncateToInt(EventNumber(event, "d")), targetWindow);
    }
}

void CReplayJob::PlayKey(const JsonValue& event) {
    const auto vk = static_cast<unsigned>(TruncateToInt(EventNumber(event, "vk")));
    if (vk == 0) return;
    const bool up = EventString(event, "v") == "UP";
    if (ClassifyInputMode(mode) == InputMode::Post) {
        injector_.PostKey(vk, up, targetWindow);
    } else {
        injector_.SendKey(vk, up, mode);
    }
    if (up) {
        heldKeys_.erase(vk);
    } else {
        heldKeys_.insert(vk);
    }
}

void CReplayJob::ReleaseHeld() {
    const bool post = ClassifyInputMode(mode) == InputMode::Post;
    for (const unsigned vk : heldKeys_) {
        if (post) {
            injector_.PostKey(vk, true, targetWindow);
        } else {
            injector_.SendKey(vk, true, mode);
        }
    }
    for (const int button : heldButtons_) {
        if (post) {
            injector_.PostButton(button, true, targetWindow);
        } else {
            injector_.SendMouse(0, ButtonUpFlag(button));
        }
    }
    heldKeys_.clear();
    heldButtons_.clear();
}

}  // namespace klikzo
