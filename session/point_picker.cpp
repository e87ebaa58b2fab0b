/*
 * Lets the user pick points by clicking, either one fixed point or a series of sequence steps.
 * Begin and BeginSteps arm the hook hub and minimise the window; the hub's reports then arrive at
 * OnPicked and OnCancelled. picking_ guards both ends: a second start is ignored while picking,
 * and a report is ignored when not. A single pick ends itself, while steps go on until
 * OnCancelled.
 */
#include "session/point_picker.h"

namespace klikzo {

namespace {

std::string PointText(platform::Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

}  // namespace

std::string StepsAddedText(int count) { return "已添加 " + std::to_string(count) + " 步"; }

std::string WindowLabel(platform::InputSystem& input, platform::WindowHandle window) {
    // A window without a title is named by its class, so the label is not left blank for want of a
    // title.
    const std::string title = input.TopLevelTitleOf(window);
    return "「" + (title.empty() ? input.ClassNameOf(window) : title) + "」";
}

PointPicker::PointPicker(SessionServices& services, AppView& view, HookHub& hookHub)
    : services_(services), view_(view), hookHub_(hookHub) {}

void PointPicker::Begin() {
    if (picking_) return;
    picking_ = true;
    hookHub_.ArmPick();
    view_.ShowStatus(EngineStatus::Running, "请点击要连点的位置（Esc 或停止热键取消）");
    view_.Minimise();
}

void PointPicker::BeginSteps() {
    if (picking_) return;
    picking_ = true;
    pickingSteps_ = true;
    stepsAdded_ = 0;
    hookHub_.ArmPicks();
    view_.ShowStatus(EngineStatus::Running, kPickStepsText);
    view_.Minimise();
}

void PointPicker::End() {
    picking_ = false;
    hookHub_.CancelPick();
    view_.RestoreToFront();
}

void PointPicker::OnPicked(platform::Point point) {
    if (!picking_) return;
    // Under the point now, with the click consumed and the window out of the way:
    // what the user clicked on.
    platform::InputSystem& input = services_.input;
    if (pickingSteps_) {
        SequenceStep step;
        step.action = kPickedStepAction;
        step.point = point;
        step.pickedWindow = input.WindowAtPoint(point);
        view_.AddSequenceStep(step);
        ++stepsAdded_;
        // Returns without End, so the window stays minimised and the next click adds another step.
        return;
    }
    point_ = point;
    // Looked up before End, which brings the program's own window back and could put it over the
    // point.
    window_ = input.WindowAtPoint(point);
    End();
    view_.ShowPickedPoint(point);
    view_.ShowStatus(EngineStatus::Completed,
                     "已选定位置 " + PointText(point) + (window_ ? "：窗口" + WindowLabel(input, window_) : ""));
}

void PointPicker::OnCancelled() {
    if (!picking_) return;
    End();
    // End leaves pickingSteps_ alone so that it can be tested here. It must be cleared, or the
    // next single pick would be taken as a step. For steps this is the normal finish, hence
    // Completed.
    if (pickingSteps_) {
        pickingSteps_ = false;
        view_.ShowStatus(EngineStatus::Completed, StepsAddedText(stepsAdded_));
        return;
    }
    view_.ShowStatus(EngineStatus::Stopped, "已取消选择位置");
}

platform::WindowHandle PointPicker::WindowPickedAt(platform::Point point) const {
    // Remembers the last single pick only; a cancelled pick leaves it in place. If (10, 20) was
    // picked, (10, 21) gives 0. Before a first pick window_ is 0, so the initial point (0, 0)
    // gives 0 too.
    return point == point_ ? window_ : 0;
}

}  // namespace klikzo
