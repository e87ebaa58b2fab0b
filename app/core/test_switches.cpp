#include "app/core/test_switches.h"

#include <optional>

namespace klikzo {

bool ReadTestSwitch(const std::string& argument, CommandLine& command) {
    const auto milliseconds = [&argument](const std::string& name) -> std::optional<unsigned> {
        if (argument.compare(0, name.size(), name) != 0) return std::nullopt;
        const int ms = ToInt(argument.substr(name.size()));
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
    return false;
}

}  // namespace klikzo
