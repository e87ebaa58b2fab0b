#pragma once

#include <windows.h>

#include <string>

#include "tools/probe/probe_options.h"

namespace probe {

// Where the probe sits, so that a test can work out screen coordinates. The client area is
// kClientWidth x kClientHeight; its screen origin depends on the frame and is in the READY line.
constexpr int kWindowX = 100;
constexpr int kWindowY = 100;
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;

// The probe's top-level window and its children. By default: a hidden Edit, made first, then a
// visible RichEdit20W, so that whoever looks for "the first visible text input" must skip the
// Edit. Without text inputs: one Static label, which lets clicks through to the main window.
class ProbeWindow {
public:
    ProbeWindow() = default;
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    // Returns false and says why when a window cannot be made.
    bool Create(HINSTANCE instance, const ProbeOptions& options, std::string& error);
    // Shows the window, brings it forward and gives the focus to the focus home.
    void Show();

    // "main", "edit", "richedit", "static", "none" for no window, or the window's class name.
    std::string NameOf(HWND window) const;
    // The fields of the READY line: handles, focus, client origin and size, where each child is.
    std::string Describe() const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT message, WPARAM wp, LPARAM lp);
    HWND HomeWindow() const;
    void Paint();

    HWND main_ = nullptr;
    HWND edit_ = nullptr;
    HWND richedit_ = nullptr;
    HWND static_ = nullptr;
    FocusHome focus_ = FocusHome::Main;
};

}  // namespace probe
