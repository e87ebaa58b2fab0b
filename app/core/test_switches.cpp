/*
 * Tries one argument against the test switches and stores a match in the CommandLine; an argument
 * that matches none leaves it unchanged.
 */
#include "app/core/test_switches.h"

#include <cstring>
#include <optional>

namespace klikzo {

bool ReadTestSwitch(const std::string& argument, CommandLine& command) {
    const auto milliseconds = [&argument](const char* name) -> std::optional<unsigned> {
        const size_t length = std::strlen(name);
        if (argument.compare(0, length, name) != 0) return std::nullopt;
        const int ms = ToInt(argument.substr(length));
        // Zero, negative and non-numeric values all become 0 and still count as a match:
        // "--test-drop-hooks=-5" stores 0 and returns true.
        return ms > 0 ? static_cast<unsigned>(ms) : 0;
    };
    if (auto block = milliseconds("--test-block-window=")) {
        command.testBlockWindowMs = *block;
        return true;
    }
    if (auto drop = milliseconds("--test-drop-hooks=")) {
        command.testDropHooksMs = *drop;
        return true;
    }
    if (argument == "--test-tray-log") {
        command.testTrayLog = true;
        return true;
    }
    return false;
}

}  // namespace klikzo
