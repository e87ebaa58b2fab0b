#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace klikzo {

// One Klikzo per user session: two would each withhold the hotkeys from the other
// and write over each other's files. A later start hands its work to the one that
// runs: it shows that one's window, or has it play what --play asked for.
class SingleInstance {
public:
    // WM_COPYDATA kinds: a --play request (this start's reply window in hex, a line
    // break, then the command line) and its answer (the exit code, a line break, the reason).
    static constexpr ULONG_PTR kPlayRequest = 0x4B4C5031;
    static constexpr ULONG_PTR kPlayAnswer = 0x4B4C5032;

    // True for the first start; the claim lasts as long as the process.
    static bool Claim();
    // The running one's main window, once it shows (a few seconds at most); null if none does.
    static HWND FindRunningWindow();
    // Brings the running window to the front, restored.
    static void Show(HWND running);
    // Hands the command line's --play to the running window and waits until it is over;
    // its exit code. `say` hears what went wrong.
    static int ForwardPlay(HWND running, const std::string& commandLine,
                           const std::function<void(const std::string&)>& say);
    // The running one's side: the answer to a request's reply window.
    static void Answer(HWND from, HWND reply, int exitCode, const std::string& reason);
};

}  // namespace klikzo
