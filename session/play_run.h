#pragma once

#include <functional>
#include <optional>
#include <string>

#include "session/app_view.h"
#include "session/run_control.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// A recording to play from the command line (--play=NAME and the switches that go
// with it), as raw texts; a switch not given takes the page's default, the mode
// the one the window shows. The replay varies as the page stored it: its jitter,
// and without --gap its gap range (the gap and its upper end) when it has one.
struct PlayRequest {
    std::string name;
    std::optional<std::string> count = {}, gap = {}, speed = {}, mode = {};
};

// Exit codes of a --play run.
inline constexpr int kPlayCompleted = 0;
inline constexpr int kPlayStopped = 1;
inline constexpr int kPlayNotStarted = 2;
// To a --play of another start, while this one cannot play it.
inline constexpr char kPlayBusy[] = "Klikzo 正在执行或录制，请稍后再试";
inline constexpr char kPlayOutOfMemory[] = "内存不足，播放结束";
inline constexpr char kPlayWithoutName[] = "--play= 后面没有录制文件名，例如 --play=我的录制";

// How a run from the command line ended, for its exit code.
int CommandLineRunExitCode(bool started, bool outOfMemory, const RunControl& runs);

// Playing a recording from the command line: judged as the recording page judges
// it, but what is wrong goes to the log and the console, never a box; started
// once the window shows; and the program's end once it is over.
class PlayRun {
public:
    // What is wrong goes to the log and to `tell`, or to the console without one.
    using Tell = std::function<void(const std::string&)>;
    PlayRun(SessionServices& services, RunControl& runs, const SettingsKeeper& settings, PlayRequest request,
            Tell tell = nullptr);

    // The window shows what plays: the recording page's choice and the mode.
    void ShowIn(AppView& view) const;
    // False when nothing could start: the reason is in the log and on the console.
    bool Start();
    // The exit code once the run is over (kPlayStopped while it is not).
    int ExitCode(const RunControl& runs) const;
    // Memory ran out somewhere: the run ends as one that could not start.
    void OnOutOfMemory();

private:
    void Say(const std::string& text);
    // The mode asked for, or the one the window shows; nothing for a name that is no mode.
    std::optional<InputMode> Mode() const;
    std::string RecordingName() const;

    SessionServices& services_;
    RunControl& runs_;
    const SettingsKeeper& settings_;
    const PlayRequest request_;
    const Tell tell_;
    bool started_ = false;
    bool outOfMemory_ = false;
};

}  // namespace klikzo
