#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/play_run.h"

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
    // "--play=NAME" with "--count=", "--gap=", "--speed=" and "--mode=": a recording
    // to play, after which the program ends.
    std::optional<PlayRequest> play;
};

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
