#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/play_run.h"
#include "session/profile_request.h"

namespace klikzo {

// What the command line asks for. The self-test and the tab are found in the line
// as one string; --play and its switches and the test switches are arguments, as
// Windows splits a line (quoted names with blanks work). Switches are case-sensitive.
struct CommandLine {
    bool selfTest = false;
    // The self-test report's path; none when nothing follows the switch.
    std::optional<std::string> reportPath;
    // 0 mouse, 1 key, 2 recording, 3 macro page.
    int initialTab = 1;
    // For the end-to-end tests only. "--test-block-window=MS": the window's
    // thread stops answering for MS after each start hotkey, as a busy one would.
    unsigned testBlockWindowMs = 0;
    // "--test-drop-hooks=MS": MS after start the hooks are removed behind the
    // program's back, as Windows does with hooks that answer too slowly.
    unsigned testDropHooksMs = 0;
    // "--test-tray-log": every call to the shell for the tray icon goes into the log.
    bool testTrayLog = false;
    // "--play=NAME" with "--count=", "--gap=", "--speed=" and "--mode=": a recording
    // to play, after which the program ends.
    std::optional<PlayRequest> play;
    // "--profile=NAME", with "--run" and "--count=".
    std::optional<ProfileRequest> profile;
    // Switches that do not go together: said on the console and in the log, and the
    // program ends with kPlayNotStarted before its window shows. Empty when they do.
    std::string refusal;
};

// --play plays a recording as the recording page would, --profile shows a profile's pages:
// given both, which the user meant is not for the program to guess.
inline constexpr char kPlayWithProfile[] = "--play 与 --profile 不能同时使用";
inline constexpr char kRunWithoutProfile[] = "--run 需要方案名，例如 --profile=我的方案 --run";
inline constexpr char kProfileWithoutName[] = "--profile= 后面没有方案名，例如 --profile=我的方案";

// The arguments of a command line as Windows splits it (CommandLineToArgvW):
// blanks separate, double quotes group, backslashes escape only quotes.
std::vector<std::string> SplitArguments(const std::string& text);

// Takes an argument that is a test switch into `command`; false for any other.
using TestSwitchReader = bool (*)(const std::string& argument, CommandLine& command);

// `text` is everything after the program's own path, in UTF-8. Test switches
// count only with a reader (the end-to-end tests' build: ReadTestSwitch); without
// one they are arguments like any unknown one, and their names are not in the program.
CommandLine ParseCommandLine(const std::string& text, TestSwitchReader testSwitches = nullptr);

// atoi, saturating where atoi's result is undefined.
int ToInt(const std::string& text);

}  // namespace klikzo
