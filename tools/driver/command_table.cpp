/*
 * Finds the command by name in a table and runs its function, whose result becomes the exit code.
 * RunCommand checks the arguments against the entry's pattern before it builds the Targets, so a
 * malformed command ends before any function runs. Errors leave as a Failure for the caller to
 * catch.
 */
#include "tools/driver/commands.h"
#include "tools/driver/failure.h"

namespace driver {

namespace {

using CommandFunction = int (*)(Targets&, const Arguments&);

struct CommandInfo {
    const wchar_t* name;
    const char* pattern;  // see CheckArguments
    CommandFunction run;
};

// The pattern is what lets a function index `args` without looking at the size: each argument it
// reads unconditionally needs a letter before any '?'. Names are compared exactly.
constexpr CommandInfo kCommands[] = {
    {L"wait-window", "?s", WaitWindow},
    {L"click", "i", Click},
    {L"bmclick", "i", ButtonClick},
    {L"text", "i", Text},
    {L"settext", "it", SetText},
    {L"checked", "i", Checked},
    {L"setcheck", "ic", SetCheck},
    {L"visible", "i", Visible},
    {L"enabled", "i", Enabled},
    {L"itemrect", "i", ItemRect},
    {L"controls", "", Controls},
    {L"clipped", "", Clipped},
    {L"entries", "i", Entries},
    {L"rows", "i", Rows},
    {L"chooserows", "it", ChooseRows},
    {L"choose", "in", Choose},
    {L"dblclick", "in", DoubleClick},
    {L"tab", "n", Tab},
    {L"currenttab", "", CurrentTabCommand},
    {L"tabs", "", Tabs},
    {L"rect", "", Rect},
    {L"state", "", State},
    {L"close", "", Close},
    {L"sysmenu", "i", SystemMenu},
    {L"post", "ttt", PostRaw},
    {L"send", "ttt", SendRaw},
    {L"timed", "ttt?i", SendTimed},
    {L"broadcast", "t", BroadcastRegistered},
    {L"msgbox", "", MessageBoxCommand},
    {L"press", "b", Press},
    {L"dialog", "t", DialogCommand},
    {L"dialogset", "tt", DialogSet},
    {L"focus", "", Focus},
    {L"dropped", "i", Dropped},
    {L"menuopen", "", MenuOpen},
    {L"windowtext", "tt", WindowText},
};

}  // namespace

// The range must match that of the letter 'i' in CheckOne. Text that fails to parse would give 0.
int IdArgument(const std::wstring& text) {
    long long id = 0;
    ParseInteger(text, -1, 0xFFFF, id);
    return static_cast<int>(id);
}

int RunCommand(const DriverCommand& command) {
    for (const CommandInfo& info : kCommands) {
        if (command.name != info.name) continue;
        std::wstring error;
        if (!CheckArguments(info.pattern, command.args, error)) {
            throw Failure{kBadCommandLine, command.name + L": " + error};
        }
        // Made from this command's own options and destroyed when the command returns or throws.
        Targets targets(command.options);
        return info.run(targets, command.args);
    }
    throw Failure{kBadCommandLine, L"unknown command " + command.name};
}

}  // namespace driver
