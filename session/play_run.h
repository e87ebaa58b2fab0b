#pragma once

#include <optional>
#include <string>

#include "session/run_control.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// A recording to play from the command line (--play=NAME and the switches that go
// with it), as raw texts; a switch not given takes the page's default, the mode
// the one the window shows.
struct PlayRequest {
    std::string name;
    std::optional<std::string> count = {}, gap = {}, speed = {}, mode = {};
};

// Exit codes of a --play run.
inline constexpr int kPlayCompleted = 0;
inline constexpr int kPlayStopped = 1;
inline constexpr int kPlayNotStarted = 2;
inline constexpr char kPlayOutOfMemory[] = "内存不足，播放结束";

// Playing a recording from the command line: judged as the recording page judges
// it, but what is wrong goes to the log and the console, never a box; started
// once the window shows; and the program's end once it is over.
class PlayRun {
public:
    PlayRun(SessionServices& services, RunControl& runs, const SettingsKeeper& settings, PlayRequest request);

    // False when nothing could start: the reason is in the log and on the console.
    bool Start();
    // The exit code once the run is over (kPlayStopped while it is not).
    int ExitCode(const RunControl& runs) const;
    // Memory ran out somewhere: the run ends as one that could not start.
    void OnOutOfMemory();

private:
    void Tell(const std::string& text);

    SessionServices& services_;
    RunControl& runs_;
    const SettingsKeeper& settings_;
    const PlayRequest request_;
    bool started_ = false;
    bool outOfMemory_ = false;
};

}  // namespace klikzo
