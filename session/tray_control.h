#pragma once

#include <string>
#include <vector>

#include "platform/tray_icon.h"

namespace klikzo {

// What the program is doing, as the tray's icon tells it.
struct ActivityState {
    bool recording = false;
    bool running = false;  // a run, or the macros armed
    bool scheduled = false;
};
platform::TrayLook TrayLookOf(const ActivityState& state);

// The icon in the notification area (最小化到托盘): while the option is on it stays there as
// long as the program runs, its look telling what the program does and its tip the status
// line; minimising the window hides it there. Balloons only for a scheduled run.
class TrayControl {
public:
    // `icon` null: no tray at all (a run from the command line, tests without one).
    explicit TrayControl(platform::TrayIcon* icon) : icon_(icon) {}

    void SetOwner(platform::WindowHandle owner) { owner_ = owner; }
    // The option as the settings hold it: shown or removed.
    void Apply(bool on);
    bool On() const { return on_ && icon_ != nullptr; }
    void ShowActivity(const ActivityState& state);
    void ShowTip(const std::string& statusLine);
    // Explorer started anew: the icon is added again.
    void OnShellRestarted();
    void Balloon(const std::string& title, const std::string& text);
    // The menu, naming the hotkeys in force.
    void ShowMenu(const std::string& startKey, const std::string& stopKey);
    // The close: no icon is left behind.
    void Remove();

    platform::TrayLook Look() const { return look_; }

private:
    void Update();

    platform::TrayIcon* icon_;
    platform::WindowHandle owner_ = 0;
    bool on_ = false;
    platform::TrayLook look_ = platform::TrayLook::Idle;
    std::string tip_;
};

std::vector<platform::TrayMenuItem> TrayMenu(const std::string& startKey, const std::string& stopKey);

}  // namespace klikzo
