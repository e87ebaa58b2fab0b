#pragma once

#include <string>
#include <vector>

namespace probe {

// Which window holds the keyboard focus whenever the probe is activated.
enum class FocusHome { Main, RichEdit, Edit };

struct ProbeOptions {
    std::wstring logPath;
    std::wstring title = L"Klikzo Probe";
    bool textInput = true;
    bool doubleClicks = false;
    bool hookInput = false;
    FocusHome focus = FocusHome::Main;
};

// klikzo-probe.exe LOGFILE [--no-text-input] [--double-clicks] [--hook-input] [--title TITLE]
//                  [--focus main|richedit|edit]
// `args` excludes the program name. On a bad command line, returns false and says why.
bool ParseProbeOptions(const std::vector<std::wstring>& args, ProbeOptions& options, std::wstring& error);

}  // namespace probe
