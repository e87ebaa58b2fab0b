#pragma once

#include <string>

#include "capture/hook_hub.h"
#include "model/sequence_step.h"
#include "platform/window_handle.h"
#include "session/app_view.h"
#include "session/session_services.h"

namespace klikzo {

inline constexpr char kPickStepsText[] = "请依次点击要添加的位置（Esc 或停止热键结束）";
// What each picked click adds.
inline constexpr char kPickedStepAction[] = "鼠标左键单击";
// The status line once picking steps ended.
std::string StepsAddedText(int count);

// Picking the mouse page's fixed point: the user's next left click anywhere, which
// nothing receives. The window gets out of the way meanwhile, so that what lies
// under it can be clicked; the window under the point is kept for post mode.
// Picking steps for the sequence page is the same for every click until Esc or the
// stop hotkey: each adds a left click at its point, with the window under it.
class PointPicker {
public:
    PointPicker(SessionServices& services, AppView& view, HookHub& hookHub);

    bool Picking() const { return picking_; }
    // The pick button.
    void Begin();
    // The sequence page's 拾取添加.
    void BeginSteps();
    // What the hooks report.
    void OnPicked(platform::Point point);
    void OnCancelled();
    // The window picked with `point`; 0 for another point. It may be gone since.
    platform::WindowHandle WindowPickedAt(platform::Point point) const;

private:
    void End();

    SessionServices& services_;
    AppView& view_;
    HookHub& hookHub_;
    bool picking_ = false;
    bool pickingSteps_ = false;
    int stepsAdded_ = 0;
    platform::Point point_;
    platform::WindowHandle window_ = 0;
};

// How the status line names a window: its top-level window's title, or its class.
std::string WindowLabel(platform::InputSystem& input, platform::WindowHandle window);

}  // namespace klikzo
