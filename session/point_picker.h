#pragma once

#include "capture/hook_hub.h"
#include "platform/window_handle.h"
#include "session/app_view.h"
#include "session/session_services.h"

namespace klikzo {

// Picking the mouse page's fixed point: the user's next left click anywhere, which
// nothing receives. The window gets out of the way meanwhile, so that what lies
// under it can be clicked; the window under the point is kept for post mode.
class PointPicker {
public:
    PointPicker(SessionServices& services, AppView& view, HookHub& hookHub);

    bool Picking() const { return picking_; }
    // The pick button.
    void Begin();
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
    platform::Point point_;
    platform::WindowHandle window_ = 0;
};

// How the status line names a window: its top-level window's title, or its class.
std::string WindowLabel(platform::InputSystem& input, platform::WindowHandle window);

}  // namespace klikzo
