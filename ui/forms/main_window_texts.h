#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/engine_status.h"

namespace klikzo::ui {

// The tabs in order: caption, page name for the run control, hint line.
struct TabInfo {
    const char* caption;
    const char* pageName;
    const char* hint;
};
const std::array<TabInfo, 4>& Tabs();

// The description shown under the mode radios for "office", "game" or "post".
std::string ModeDescription(const std::string& mode);

// Status line colour (0xBBGGRR): running green, completed blue, anything else red.
std::uint32_t StatusColour(EngineStatus status);

}  // namespace klikzo::ui
