#pragma once

#include <string>
#include <vector>

namespace probe {

// Which window holds the keyboard focus whenever the probe is activated.
enum class FocusHome { kMain, kRichEdit, kEdit };

struct ProbeOptions {
    std::wstring log_path;
    std::wstring title = L"Klikzo Probe";
    bool text_input = true;
    bool double_clicks = false;
    bool hook_input = false;
    FocusHome focus = FocusHome::kMain;
};

// klikzo-probe.exe LOGFILE [--no-text-input] [--double-clicks] [--hook-input] [--title TITLE]
//                  [--focus main|richedit|edit]
// `args` excludes the program name. On a bad command line, returns false and says why.
bool ParseProbeOptions(const std::vector<std::wstring>& args, ProbeOptions& options, std::wstring& error);

}  // namespace probe
