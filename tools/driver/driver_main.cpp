// klikzo-driver.exe: operates a running Klikzo from outside, as the end-to-end tests need it:
// clicks, texts, check states, list choices, tabs, message boxes. One command per run; the
// commands and their output are described in tools/driver/README.md.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/driver/command_line.h"
#include "tools/driver/commands.h"
#include "tools/driver/failure.h"
#include "tools/driver/output.h"
#include "tools/driver/serve.h"

int wmain(int argc, wchar_t** argv) {
    // Rectangles in the screen's own pixels, as Klikzo (per-monitor aware) has them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == L"--serve") return driver::Serve();
    driver::DriverCommand command;
    std::wstring error;
    if (!driver::ParseDriverCommandLine(args, command, error)) {
        driver::Complain(error);
        return driver::kBadCommandLine;
    }
    try {
        return driver::RunCommand(command);
    } catch (const driver::Failure& failure) {
        driver::Complain(failure.why);
        return failure.code;
    }
}
