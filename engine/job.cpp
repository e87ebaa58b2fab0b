#include "engine/job.h"

#include <utility>

namespace klikzo {

Job::Job(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode)
    : repeatCount(repeatCount), delayMs(delayMs), mode(mode), injector_(injector), channel_(injector, mode) {}

void Job::Prepare() {
    targetWindow = mode == InputMode::Post ? injector_.FindTargetWindow() : 0;
    channel_.SetTarget(targetWindow);
}

std::string Job::Name() const { return "任务"; }

MouseJob::MouseJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
                     std::string actionName)
    : Job(injector, repeatCount, delayMs, mode),
      actionName(std::move(actionName)),
      action_(DecodeMouseAction(this->actionName)) {}

bool MouseJob::Step(Pacer& pacer) {
    if (action_.button >= 0) return channel_.ClickButton(action_.button, holdMs, action_.doubleClick, pacer);
    channel_.Wheel(action_.wheelDelta);
    return true;
}

std::string MouseJob::Name() const { return "鼠标连点"; }

KeyJob::KeyJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
                 std::uint32_t keyCode)
    : Job(injector, repeatCount, delayMs, mode), keyCode(keyCode) {}

bool KeyJob::Step(Pacer& pacer) { return channel_.PressKey(keyCode, holdMs, pacer); }

std::string KeyJob::Name() const { return "键盘连点"; }

}  // namespace klikzo
