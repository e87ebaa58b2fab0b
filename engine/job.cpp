#include "engine/job.h"

#include <utility>

namespace klikzo {

CJob::CJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode)
    : repeatCount(repeatCount), delayMs(delayMs), mode(mode), injector_(injector), channel_(injector, mode) {}

void CJob::Prepare() {
    targetWindow = mode == InputMode::Post ? injector_.FindTargetWindow() : 0;
    channel_.SetTarget(targetWindow);
}

std::string CJob::Name() const { return "任务"; }

CMouseJob::CMouseJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
                     std::string actionName)
    : CJob(injector, repeatCount, delayMs, mode),
      actionName(std::move(actionName)),
      action_(parse_mouse_action(this->actionName)) {}

bool CMouseJob::Step(Pacer& pacer) {
    if (action_.button >= 0) return channel_.ClickButton(action_.button, holdMs, action_.doubleClick, pacer);
    channel_.Wheel(action_.wheelDelta);
    return true;
}

std::string CMouseJob::Name() const { return "鼠标连点"; }

CKeyJob::CKeyJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
                 std::uint32_t keyCode)
    : CJob(injector, repeatCount, delayMs, mode), keyCode(keyCode) {}

bool CKeyJob::Step(Pacer& pacer) { return channel_.PressKey(keyCode, holdMs, pacer); }

std::string CKeyJob::Name() const { return "键盘连点"; }

}  // namespace klikzo
