#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <array>
#include <functional>
#include <string>

#include "platform/tray_icon.h"

namespace klikzo::platform {

// The icon through Shell_NotifyIconW. Its looks are the program's icon (resource 128) at the
// small icon size, with a coloured dot drawn on it at run time for running, recording and
// scheduled.
class Win32TrayIcon : public TrayIcon {
public:
    // `callbackMessage`: what the icon's clicks come to the owner as (lParam: the mouse
    // message); the menu's commands are `firstCommandId` and on, in TrayCommand's order.
    Win32TrayIcon(UINT callbackMessage, UINT firstCommandId);
    // Hears every call to the shell and how it went (the tests' build).
    void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

    bool Show(WindowHandle owner, TrayLook look, const std::string& tip) override;
    void ForgetShown() override;
    void Remove() override;
    void Balloon(const std::string& title, const std::string& text) override;
    void ShowMenu(const std::vector<TrayMenuItem>& items) override;

private:
    NOTIFYICONDATAW Data(UINT flags) const;
    bool Call(DWORD what, NOTIFYICONDATAW& data, const char* name);
    HICON IconOf(TrayLook look);

    UINT callbackMessage_;
    UINT firstCommandId_;
    std::function<void(const std::string&)> trace_;
    HWND owner_ = nullptr;
    bool added_ = false;
    int iconSize_ = 0;
    std::array<HICON, 4> icons_{};
};

}  // namespace klikzo::platform
