#pragma once

#include <string>

namespace klikzo {

// The ways a start can end before the main window shows. Each has an exit code
// of its own, apart from 0 (closed normally) and 1 (a self-test that failed),
// and a log line that says why. (3 is taken too: abort() ends a program with it.)
enum class StartFailure {
    WindowNotCreated = 10,  // the system would not make the main window
    Exception = 11,         // something threw before the window showed (out of memory, say)
};

inline int ExitCodeOf(StartFailure failure) { return static_cast<int>(failure); }

// "Klikzo 未能启动：…" with the detail (an error code, an exception's text).
std::string StartFailureText(StartFailure failure, const std::string& detail);

}  // namespace klikzo
