#pragma once

#include <string>
#include <vector>

namespace startup {

struct StartupOptions {
    std::wstring title;    // the caption of the window that counts as shown
    std::wstring program;  // path of the program to start
    std::vector<std::wstring> arguments;
    unsigned timeoutMs = 60000;
    unsigned pollMs = 10;
};

// `[--timeout SECONDS] [--poll MS] TITLE PROGRAM [ARGUMENTS...]`; options come first, so that the
// program's own arguments may start with `--`.
bool ParseStartupOptions(const std::vector<std::wstring>& args, StartupOptions& options, std::string& error);

}  // namespace startup
