/*
 * Parses the arguments in one pass from left to right, changing only the fields that the given
 * options name, so the rest keep the caller's values. The first error ends the parse with false
 * and a message, and `options` may by then be partly changed. Checks that depend on the whole
 * command line wait until after the loop, which lets the options come in any order.
 */
#include "tools/probe/probe_options.h"

namespace probe {

bool ParseProbeOptions(const std::vector<std::wstring>& args, ProbeOptions& options, std::wstring& error) {
    bool haveLog = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == L"--no-text-input") {
            options.textInput = false;
        } else if (arg == L"--double-clicks") {
            options.doubleClicks = true;
        } else if (arg == L"--hook-input") {
            options.hookInput = true;
        } else if (arg == L"--title") {
            if (!has_value) {
                error = L"--title needs a value";
                return false;
            }
            // Stepping `i` consumes the value, so a title that itself starts with two dashes is
            // taken as text.
            options.title = args[++i];
        } else if (arg == L"--focus") {
            if (!has_value) {
                error = L"--focus needs a value";
                return false;
            }
            const std::wstring& home = args[++i];
            if (home == L"main") {
                options.focus = FocusHome::Main;
            } else if (home == L"richedit") {
                options.focus = FocusHome::RichEdit;
            } else if (home == L"edit") {
                options.focus = FocusHome::Edit;
            } else {
                error = L"--focus takes main, richedit or edit";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == L'-' && arg[1] == L'-') {
            error = L"unknown option " + arg;
            return false;
        } else if (!haveLog) {
            // Whatever lacks two leading dashes lands here, so "-x" is taken as a log path.
            options.logPath = arg;
            haveLog = true;
        } else {
            error = L"more than one log file";
            return false;
        }
    }
    if (!haveLog) {
        error =
            L"usage: klikzo-probe.exe LOGFILE [--no-text-input] [--double-clicks] [--hook-input] [--title TITLE] "
            L"[--focus main|richedit|edit]";
        return false;
    }
    // Main needs no text input, so "--no-text-input --focus main" passes while "--no-text-input
    // --focus edit" fails.
    if (!options.textInput && options.focus != FocusHome::Main) {
        error = L"--focus needs the text inputs that --no-text-input leaves out";
        return false;
    }
    return true;
}

}  // namespace probe
