/*
 * Turns the program's activity into a tray look and hands look and tip to the icon through Update,
 * which does nothing while the option is off or there is no icon. Changes made meanwhile are still
 * stored, so the next Apply(true) shows the current state.
 */
#include "session/tray_control.h"

#include "session/rules/hotkey_rules.h"

namespace klikzo {

// Recording wins over running and running over a schedule: with running and scheduled both set,
// the look is Running.
platform::TrayLook TrayLookOf(const ActivityState& state) {
    if (state.recording) return platform::TrayLook::Recording;
    if (state.running) return platform::TrayLook::Running;
    return state.scheduled ? platform::TrayLook::Scheduled : platform::TrayLook::Idle;
}

std::vector<platform::TrayMenuItem> TrayMenu(const std::string& startKey, const std::string& stopKey) {
    using platform::TrayCommand;
    return {{TrayCommand::ShowWindow, "显示窗口"},
            {TrayCommand::Start, NameHotkeys("启动 (F8)", startKey, stopKey)},
            {TrayCommand::Stop, NameHotkeys("停止 (F9)", startKey, stopKey)},
            {TrayCommand::Exit, "退出"}};
}

void TrayControl::Apply(bool on) {
    if (!icon_ || on == on_) return;
    on_ = on;
    if (on_) {
        Update();
    } else {
        icon_->Remove();
    }
}

void TrayControl::ShowActivity(const ActivityState& state) {
    const platform::TrayLook look = TrayLookOf(state);
    if (look == look_) return;
    look_ = look;
    Update();
}

void TrayControl::ShowTip(const std::string& statusLine) {
    if (statusLine == tip_) return;
    tip_ = statusLine;
    Update();
}

void TrayControl::OnShellRestarted() {
    if (!On()) return;
    icon_->ForgetShown();
    Update();
}

void TrayControl::Balloon(const std::string& title, const std::string& text) {
    if (On()) icon_->Balloon(title, text);
}

void TrayControl::ShowMenu(const std::string& startKey, const std::string& stopKey) {
    if (On()) icon_->ShowMenu(TrayMenu(startKey, stopKey));
}

void TrayControl::Remove() {
    if (On()) icon_->Remove();
    // Cleared so that a late ShowTip or ShowActivity cannot bring the icon back through Update.
    on_ = false;
}

void TrayControl::Update() {
    if (On()) icon_->Show(owner_, look_, tip_);
}

}  // namespace klikzo
