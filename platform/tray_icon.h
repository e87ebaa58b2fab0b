#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/window_handle.h"

namespace klikzo::platform {

// What the icon in the notification area tells apart.
enum class TrayLook { Idle, Running, Recording, Scheduled };

// The icon's menu; each command reaches the owner window as a WM_COMMAND of its own id.
enum class TrayCommand { ShowWindow, Start, Stop, Exit };
struct TrayMenuItem {
    TrayCommand command;
    std::string text;
};

// The program's icon in the notification area. Its clicks reach the owner window as the
// message it was given, straight from the shell; everything here runs on that window's thread.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    // Adds the icon, or changes its look and tip; false when the shell refused it.
    virtual bool Show(WindowHandle owner, TrayLook look, const std::string& tip) = 0;
    // The shell started anew (Explorer restarted): the icon is gone and must be added again.
    virtual void ForgetShown() = 0;
    virtual void Remove() = 0;
    virtual void Balloon(const std::string& title, const std::string& text) = 0;
    // The menu at the pointer, until the user chooses or leaves it.
    virtual void ShowMenu(const std::vector<TrayMenuItem>& items) = 0;
};

// The tip holds 127 UTF-16 units and its terminator: the text cut to fit, never inside a
// character.
inline constexpr std::size_t kTrayTipUnits = 127;
std::string TrayTipText(const std::string& utf8, std::size_t maxUnits = kTrayTipUnits);

}  // namespace klikzo::platform
