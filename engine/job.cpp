#include "engine/job.h"

#include <utility>

#include "storage/mouse_actions.h"

namespace klikzo {

CJob::CJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, std::string mode)
    : repeatCount(repeatCount), delayMs(delayMs), mode(std::move(mode)), injector_(injector) {}

void CJob::Prepare() { targetWindow = mode == "post" ? injector_.FindTargetWindow() : 0; }

std::string CJob::Name() const { return "任务"; }

CMouseJob::CMouseJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, std::string mode,
                     std::string actionName)
    : CJob(injector, repeatCount, delayMs, std::move(mode)), actionName(std::move(actionName)) {}

bool CMouseJob::Step(StopSignal* stop) {
    const DecodedMouseAction action = parse_mouse_action(actionName);
    if (action.button >= 0) {
        return injector_.ClickButton(action.button, mode, holdMs, action.doubleClick, stop, targetWindow);
    }
    injector_.TurnWheel(mode, action.wheelDelta, targetWindow);
    return true;
}

std::string CMouseJob::Name() const { return "鼠标连点"; }

CKeyJob::CKeyJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, std::string mode,
                 std::uint32_t keyCode)
    : CJob(injector, repeatCount, delayMs, std::move(mode)), keyCode(keyCode) {}

bool CKeyJob::Step(StopSignal* stop) { return injector_.PressKey(mode, keyCode, stop, holdMs, targetWindow); }

std::string CKeyJob::Name() const { return "键盘连点"; }

}  // namespace klikzo
