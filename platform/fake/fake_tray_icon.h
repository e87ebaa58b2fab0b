/*
 * Keeps the last state given to the tray icon in public fields and draws nothing. Balloons pile up
 * in order, while a menu replaces the one before.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/tray_icon.h"

namespace klikzo::platform {

// The notification area as a test reads it back.
class FakeTrayIcon : public TrayIcon {
public:
    struct BalloonShown {
        std::string title, text;
    };

    bool Show(WindowHandle window, TrayLook shownLook, const std::string& shownTip) override {
        // Only a Show while the icon is not shown counts as an add, so the first one after
        // ForgetShown or Remove counts again.
        if (!shown) ++adds;
        shown = true;
        owner = window;
        look = shownLook;
        // Stored as TrayTipText returns it, so compare with that text and not the one passed in.
        tip = TrayTipText(shownTip);
        return true;
    }
    void ForgetShown() override { shown = false; }
    void Remove() override { shown = false; }
    void Balloon(const std::string& title, const std::string& text) override { balloons.push_back({title, text}); }
    void ShowMenu(const std::vector<TrayMenuItem>& items) override { menu = items; }

    bool shown = false;
    int adds = 0;  // how often the icon was added, not changed
    WindowHandle owner = 0;
    TrayLook look = TrayLook::Idle;
    std::string tip;
    std::vector<BalloonShown> balloons;
    std::vector<TrayMenuItem> menu;
};

}  // namespace klikzo::platform
