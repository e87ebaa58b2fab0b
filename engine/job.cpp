/*
 * Carries out the work the engine thread repeats: a mouse action or a key press, each sent through
 * channel_. Prepare comes before the first step and settles the target window and, for a mouse
 * job, the centre of a random area. Each Step then does one repetition and reports whether it
 * counts and whether the run goes on. AimAtWindow has to be called before Prepare, which hands the
 * window to the channel.
 */
#include "engine/job.h"

#include <utility>

#include "engine/post_target.h"

namespace klikzo {

Job::Job(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode)
    : repeatCount(repeatCount), delayMs(delayMs), mode(mode), injector_(injector), channel_(injector, mode) {}

void Job::Prepare() {
    if (!targetChosen_) {
        targetWindow = mode == InputMode::Post ? PostTargetInForeground(injector_.System()) : 0;
    }
    channel_.SetTarget(targetWindow);
}

void Job::WatchPointerFromHere() {
    PointerWatch& watch = injector_.Pointer();
    // Only when armed: the look at the pointer is a call into the system before the first step.
    if (watch.Armed()) watch.Begin(injector_.System().CursorPosition());
}

void Job::AimAtWindow(WindowHandle window, std::string note) {
    targetWindow = window;
    // A flag of its own, so that Prepare keeps the chosen window whatever its value, instead of
    // taking 0 for "not chosen".
    targetChosen_ = true;
    statusNote_ = std::move(note);
}

std::string Job::Name() const { return "任务"; }

std::string WithStatusNote(const std::string& text, const std::string& note) {
    static const std::string open = "（", close = "）";
    const auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    // Sizes are in bytes, and each bracket takes several, so the cuts use the strings' own sizes.
    // An empty note fails this test and leaves the text as it was.
    if (endsWith(text, close) && note.compare(0, open.size(), open) == 0) {
        return text.substr(0, text.size() - close.size()) + "，" + note.substr(open.size());
    }
    return text + note;
}

// The action is decoded from the member, because the parameter of the same name has been moved
// from by then. This relies on actionName being declared before action_.
MouseJob::MouseJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
                   std::string actionName, PressTiming timing, ClickPlace place)
    : Job(injector, repeatCount, delayMs, mode),
      actionName(std::move(actionName)),
      action_(DecodeMouseAction(this->actionName)),
      timing_(timing),
      place_(place),
      draws_(timing.seed) {}

void MouseJob::Prepare() {
    Job::Prepare();
    // The centre is fixed once: taken anew at each step, it would drift with the clicks, which
    // move the pointer themselves.
    if (!place_.point && place_.areaRadius > 0) place_.point = injector_.System().CursorPosition();
}

// The press goes out before any stop is looked for, so every step counts.
Job::StepEnd MouseJob::Step(Pacer& pacer) {
    // Each action (a click, a double click, a notch of the wheel) goes to the point first.
    if (place_.point) channel_.AimAt(draws_.InDisc(*place_.point, place_.areaRadius, place_.screen));
    // A negative button marks a wheel action, which has no hold and so no stop to report.
    if (action_.button < 0) {
        channel_.Wheel(action_.wheelDelta);
        return kStepDone;
    }
    return {true, channel_.ClickButton(action_.button, timing_.holdMs, action_.doubleClick, pacer)};
}

std::string MouseJob::Name() const { return "鼠标连点"; }

KeyJob::KeyJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
               std::uint32_t keyCode, PressTiming timing)
    : Job(injector, repeatCount, delayMs, mode), keyCode(keyCode), timing_(timing), draws_(timing.seed) {}

// The press counts even if the stop cuts its hold short; the channel's answer only decides whether
// the run goes on.
Job::StepEnd KeyJob::Step(Pacer& pacer) { return {true, channel_.PressKey(keyCode, timing_.holdMs, pacer)}; }

std::string KeyJob::Name() const { return "键盘连点"; }

}  // namespace klikzo
