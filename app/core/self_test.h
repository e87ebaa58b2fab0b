#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/hook_system.h"
#include "platform/input_system.h"
#include "storage/data_folder.h"

namespace klikzo {

// What the self-test needs of the machine.
struct SelfTestServices {
    platform::FileSystem& files;
    platform::HookSystem& hooks;
    platform::InputSystem& input;
    DataFolder& dataFolder;
    int inputRecordSize;  // sizeof(INPUT) of this build
    // Where to say that the report could not be written; none: nowhere.
    std::function<void(const std::string&)> console = {};
};

// Appends "[PASS] label" or "[FAIL] label", with "  -> detail" when there is one, and CR LF.
void AddCheckLine(std::string& report, bool passed, const std::string& label, const std::string& detail);

// Runs the checks, writes the UTF-8 report when a path is given, and gives the
// exit code: 0 when every check passed, else 1.
int RunSelfTest(SelfTestServices& services, const std::optional<std::string>& reportPath);

}  // namespace klikzo
