#include "tools/probe/probe_options.h"

namespace probe {

bool ParseProbeOptions(const std::vector<std::wstring>& args, ProbeOptions& options, std::wstring& error) {
    bool have_log = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == L"--no-text-input") {
            options.text_input = false;
        } else if (arg == L"--double-clicks") {
            options.double_clicks = true;
        } else if (arg == L"--hook-input") {
            options.hook_input = true;
        } else if (arg == L"--title") {
            if (!has_value) {
                error = L"--title needs a value";
                return false;
            }
            options.title = args[++i];
        } else if (arg == L"--focus") {
            if (!has_value) {
                error = L"--focus needs a value";
                return false;
            }
            const std::wstring& home = args[++i];
            if (home == L"main") {
                options.focus = FocusHome::kMain;
            } else if (home == L"richedit") {
                options.focus = FocusHome::kRichEdit;
            } else if (home == L"edit") {
                options.focus = FocusHome::kEdit;
            } else {
                error = L"--focus takes main, richedit or edit";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == L'-' && arg[1] == L'-') {
            error = L"unknown option " + arg;
            return false;
        } else if (!have_log) {
            options.log_path = arg;
            have_log = true;
        } else {
            error = L"more than one log file";
            return false;
        }
    }
    if (!have_log) {
        error =
            L"usage: klikzo-probe.exe LOGFILE [--no-text-input] [--double-clicks] [--hook-input] [--title TITLE] "
            L"[--focus main|richedit|edit]";
        return false;
    }
    if (!options.text_input && options.focus != FocusHome::kMain) {
        error = L"--focus needs the text inputs that --no-text-input leaves out";
        return false;
    }
    return true;
}

}  // namespace probe
