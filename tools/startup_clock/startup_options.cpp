/*
 * Reads the command line into StartupOptions: number options first, then title, program and the
 * program's own arguments untouched. Errors come back as text that includes the usage line.
 */
#include "tools/startup_clock/startup_options.h"

#include <cstddef>

namespace startup {

namespace {

constexpr char kUsage[] =
    "usage: klikzo-startup-clock [--timeout SECONDS] [--poll MS] TITLE PROGRAM [ARGUMENTS...]";

// A whole number from 1 to 99999.
bool ParseCount(const std::wstring& text, unsigned& value) {
    // Five digits at most, so --timeout 99999 becomes 99999000 ms and still fits an unsigned.
    if (text.empty() || text.size() > 5) return false;
    value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    return value != 0;
}

}  // namespace

bool ParseStartupOptions(const std::vector<std::wstring>& args, StartupOptions& options, std::string& error) {
    size_t i = 0;
    // Stops at the first argument without a leading "--", so a title cannot begin that way.
    while (i < args.size() && args[i].rfind(L"--", 0) == 0) {
        unsigned value = 0;
        if (i + 1 < args.size() && ParseCount(args[i + 1], value)) {
            if (args[i] == L"--timeout") {
                options.timeoutMs = value * 1000;
                i += 2;
                continue;
            }
            if (args[i] == L"--poll") {
                options.pollMs = value;
                i += 2;
                continue;
            }
        }
        // Unknown names, missing values and a value such as 0 all end here.
        error = std::string("bad option; ") + kUsage;
        return false;
    }
    // i never passes args.size(), so the subtraction cannot wrap.
    if (args.size() - i < 2 || args[i].empty() || args[i + 1].empty()) {
        error = kUsage;
        return false;
    }
    options.title = args[i];
    options.program = args[i + 1];
    options.arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 2), args.end());
    return true;
}

}  // namespace startup
