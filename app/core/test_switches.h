#pragma once

#include <string>

#include "app/core/command_line.h"

namespace klikzo {

// The end-to-end tests' switches, "--test-block-window=MS" and
// "--test-drop-hooks=MS" (CommandLine), for ParseCommandLine. Only the testable
// build links it.
bool ReadTestSwitch(const std::string& argument, CommandLine& command);

}  // namespace klikzo
