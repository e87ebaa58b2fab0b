#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "tools/driver/command_line.h"

namespace driver {

// Finds the windows that a command acts on. Each lookup keeps trying until the command's
// --wait time is up, then ends the command with a Failure.
class Targets {
public:
    explicit Targets(const DriverOptions& options);

    const DriverOptions& Options() const { return options_; }

    HWND Main();
    // The dialog named by --window, or else the main window.
    HWND Root();
    HWND Control(int id);
    // A control that a user could operate: shown and enabled (unless --force).
    HWND UsableControl(int id);
    HWND OpenBox();
    HWND Dialog(const std::wstring& caption);
    // Where `press` goes: the --window dialog, else an open message box, else the name dialog.
    HWND PressTarget();
    // A button of `dialog` that a user could press.
    HWND UsableButton(HWND dialog, int id);

    // Polls `find` until it gives a window or the time is up; `missing` says what was looked for.
    HWND Await(const std::function<HWND()>& find, const std::wstring& missing);

private:
    HWND FindRoot() const;
    bool Usable(HWND window) const;

    DriverOptions options_;
    ULONGLONG deadline_;
};

}  // namespace driver
