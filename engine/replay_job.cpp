#include "engine/replay_job.h"

#include <algorithm>
#include <utility>

namespace klikzo {

namespace {

// Anything else would be sent as some other key.
bool IsRealKey(std::uint32_t vk) { return vk >= 1 && vk <= 254; }

}  // namespace

ReplayJob::ReplayJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
                     SharedEventList events, bool turbo, double speed, ReplayVariation variation)
    : Job(injector, repeatCount, delayMs, mode),
      events(std::move(events)),
      turbo(turbo),
      speed(speed > 0 ? speed : 1.0),
      variation_(variation),
      draws_(variation.seed) {}

double ReplayJob::NextDelayMs() {
    return variation_.gapMaxMs ? draws_.Between(delayMs, *variation_.gapMaxMs) : delayMs;
}

std::string ReplayJob::Name() const { return "录制回放"; }

Job::StepEnd ReplayJob::Step(Pacer& pacer) {
    if (!events) return kStepDone;
    pacer.BeginPass();
    // Event i is due at the pass's start + t(i) / speed. A time stamp below the one before it
    // plays at once and lowers the reference for the next: `shift` carries the
    // difference, so that the pauses stay the differences of the stamps.
    double previous = 0;
    double shift = 0;
    // Turbo keeps no schedule to move the events on.
    const bool varies = !turbo && variation_.jitterMs > 0;
    double planned = 0;  // where the last event was due before its offset
    // No event goes before the one played before it, in this pass or the last, though its offset
    // (or the shift's rounding, with stamps far apart) would put it there.
    double earliest = varies && lastPlayed_ ? std::max(0.0, *lastPlayed_ - pacer.Due()) : 0;
    for (const RecordedEvent& event : *events) {
        if (pacer.Stopped()) {
            channel_.ReleaseHeld();
            return kStepCutShort;
        }
        // Before the wait: what a posted press types costs a look-up, not its deadline.
        if (event.family == EventFamily::Key && event.action != EventAction::Up && IsRealKey(event.vk)) {
            channel_.PrepareKey(event.vk);
        }
        if (!turbo) {
            if (event.t < previous) shift += previous - event.t;
            planned = (event.t + shift) / speed;
            const double offset =
                varies ? draws_.Between(-variation_.jitterMs, variation_.jitterMs) / 1000 : 0.0;
            const double due = std::max(planned + offset, earliest);
            earliest = due;
            if (pacer.StopAt(due)) {
                channel_.ReleaseHeld();
                return kStepCutShort;
            }
        }
        previous = event.t;
        Play(event, pacer.Due());
    }
    channel_.ReleaseHeld();
    // A turbo pass keeps no schedule: the pause after it counts from its end.
    if (turbo) pacer.Restart();
    if (varies) {
        lastPlayed_ = pacer.Due();
        // The gap counts from where the pass was due, or each pass would carry its last offset on.
        pacer.EndPassAt(planned);
    }
    return kStepDone;
}

void ReplayJob::Play(const RecordedEvent& event, double due) {
    if (event.family == EventFamily::Mouse) {
        const bool acts = event.action == EventAction::Down || event.action == EventAction::Up ||
                          event.action == EventAction::Wheel;
        if (acts && event.hasPoint) {
            channel_.AimAt(platform::Point{event.x, event.y});
        } else if (acts) {
            channel_.AimAtPointer();
        }
        switch (event.action) {
            case EventAction::Move: channel_.MoveCursor(event.x, event.y); break;
            case EventAction::Down: channel_.Button(event.button, false, due); break;
            case EventAction::Up: channel_.Button(event.button, true, due); break;
            case EventAction::Wheel: channel_.Wheel(event.delta); break;
            default: break;
        }
    } else if (event.family == EventFamily::Key) {
        if (IsRealKey(event.vk)) channel_.Key(event.vk, event.action == EventAction::Up);
    }
}

}  // namespace klikzo
